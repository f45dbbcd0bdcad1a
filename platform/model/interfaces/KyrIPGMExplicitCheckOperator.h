#pragma once

#include <cstdint>

#include "KyrIPGMOperator.h"
#include "KyrListTypes.h"

/// The interface of the explicit-check operator (identifier "IID_KyrIPGMExplicitCheckOperator"):
/// the operations of every operator, then the choice of the objects to check and of the anomalies
/// to look for (anomaly numbers, parameter labels), and the reports found by the run. Each
/// forwards to the internal operator.
class KyrIPGMExplicitCheckOperator : public KyrIPGMOperator {
 public:
  /// Appends the non-null objects of `objects` to the objects to check.
  virtual void SetListOfObjects(const KyrListPtrKyrIOrxObject& objects) = 0;
  /// Appends `bodies` to the context bodies.
  virtual void SetContextBodies(const KyrListPtrKyrBody& bodies) = 0;
  /// Adds `object` to the objects to check (null is ignored).
  virtual void AddObject(KyrIOrxObject* object) = 0;
  /// Selects the anomaly numbered `anomaly`.
  virtual void AddAnomaly(int32_t anomaly) = 0;
  /// Sets the parameter `label` of the selected anomaly `anomaly` to `value`.
  virtual void SetParameter(int32_t anomaly, int32_t label, unsigned char value) = 0;
  virtual void SetParameter(int32_t anomaly, int32_t label, int32_t value) = 0;
  virtual void SetParameter(int32_t anomaly, int32_t label, double value) = 0;
  /// Turns the internal-anomalies behaviour on.
  virtual void ActivateOrxInternalAnomaliesBehavior() = 0;
  /// The numbers of reports found, errors then warnings.
  virtual void GetNbAnomalies(int& errors, int& warnings) = 0;
  /// Appends the reports found (the operator keeps them).
  virtual void GetListIfAnomalies(KyrListPtrKyrPGMExplicitReport& reports) = 0;
  /// Asks (nonzero) for the dump files of the run's result.
  virtual void EnableDumpOfCheckResult(unsigned char on) = 0;
};
