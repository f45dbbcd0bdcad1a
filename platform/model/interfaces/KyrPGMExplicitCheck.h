#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrIOrxObject;
class KyrSoftwareConfiguration;

/// The explicit check as callers hold it: objects and context bodies to check, the anomalies to
/// look for (anomaly numbers) with their parameters (parameter labels), the run, and the reports
/// found. It keeps the factory and the configuration given to its constructor (not counted).
class KyrPGMExplicitCheck {
 public:
  KyrPGMExplicitCheck(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration)
      : factory_(factory), configuration_(configuration) {}
  virtual ~KyrPGMExplicitCheck() = default;
  KyrPGMExplicitCheck(const KyrPGMExplicitCheck&) = delete;
  KyrPGMExplicitCheck& operator=(const KyrPGMExplicitCheck&) = delete;

  virtual void AddObject(KyrIOrxObject* object) = 0;
  virtual void SetContextBodies(const KyrListPtrKyrBody& bodies) = 0;
  virtual void AddAnomaly(int32_t anomaly) = 0;
  virtual void SetParameter(int32_t anomaly, int32_t label, double value) = 0;
  virtual void SetParameter(int32_t anomaly, int32_t label, int32_t value) = 0;
  virtual void SetParameter(int32_t anomaly, int32_t label, unsigned char value) = 0;
  virtual void Run() = 0;
  /// The numbers of reports found, errors then warnings.
  virtual void GetNbAnomalies(int& errors, int& warnings) = 0;
  /// Appends the reports found (the check keeps them).
  virtual void GetListIfAnomalies(KyrListPtrKyrPGMExplicitReport& reports) = 0;
  virtual void EnableDumpOfCheckResult(unsigned char on) = 0;

  KyrGeoFactory* GetFactory() const { return factory_; }
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }

 private:
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
};
