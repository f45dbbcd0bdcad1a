/*
 * Declares the forwarding object for explicit checks: objects, context and anomalies go in, and
 * anomaly counts and reports come out. Its base supplies the operator interface, so only the
 * check's own operations are declared here.
 */
#pragma once

#include "KyrExplicitCheckOperator.h"
#include "KyrIPGMExplicitCheckOperator.h"
#include "KyrOperatorItfImpl.h"

/// The interface object of KyrIPGMExplicitCheckOperator: the operations of the operator interface
/// and its own, each forwarding to the explicit-check operator.
class KyrIPGMExplicitCheckOperatorImpl final
    : public KyrIPGMOperatorItfImpl<KyrIPGMExplicitCheckOperator, KyrExplicitCheckOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMExplicitCheckOperatorImpl, KyrIPGMExplicitCheckOperator,
                       KyrExplicitCheckOperator)

 public:
  void SetListOfObjects(const KyrListPtrKyrIOrxObject& objects) override;
  void SetContextBodies(const KyrListPtrKyrBody& bodies) override;
  void AddObject(KyrIOrxObject* object) override;
  void AddAnomaly(int32_t anomaly) override;
  // The argument's type selects the overload: 1 and true go to the int32_t version, 1.0 goes to
  // the double version, and a flag needs an unsigned char variable or cast to arrive here.
  void SetParameter(int32_t anomaly, int32_t label, unsigned char value) override;
  void SetParameter(int32_t anomaly, int32_t label, int32_t value) override;
  void SetParameter(int32_t anomaly, int32_t label, double value) override;
  void ActivateOrxInternalAnomaliesBehavior() override;
  void GetNbAnomalies(int& errors, int& warnings) override;
  void GetListIfAnomalies(KyrListPtrKyrPGMExplicitReport& reports) override;
  void EnableDumpOfCheckResult(unsigned char on) override;
};
