#pragma once

#include <cstdint>

#include "KyrExplicitCheckTypes.h"
#include "KyrGeoOpTimer.h"
#include "KyrListTypes.h"
#include "KyrOrxOperator.h"
#include "KyrOrxPool.h"
#include "KyrPGMExplicitCheck.h"
#include "KyrString.h"

class KyrExplicitCheck_SetOfAnomalies;
class KyrExtOrxReplay;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrMathStream;
class KyrOrxNoxScaleManager;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrSoftwareConfiguration;

/// The explicit-check operator: runs a chosen selection of named anomaly checks (the anomalies of
/// KyrExplicitCheck_SetOfAnomalies, with their parameters) on model objects and gives one
/// explicit report (KyrExplicitReport) per anomaly found, an error (category 2) or a warning
/// (category 1). It has no result body and no journal.
///
/// Calling order: construct, add objects (at least one), optionally context bodies, anomalies
/// and parameters, Run, read the counts and reports, destroy. Without objects, without factory
/// or with nothing selected the run does nothing; reports of successive runs accumulate. A check
/// that fails inside the run is flushed by the checker and the records made before are still
/// reported.
///
/// Environment switches, read once: "KyrExplicitCheckOperator_ActivateOrxInternalAnomaliesBehavior"
/// (internal-anomalies behaviour on from construction), "KyrExplicitCheckDump" (dump files at
/// the end of a run, value "2" adds each report's dump), "KyrExplicitCheckReport" (one CSV line
/// per run).
class KyrExplicitCheckOperator : public KyrOrxOperator {
 public:
  /// An operator on `factory` (may be null) with `configuration` (a reference held; a default
  /// one made when null).
  KyrExplicitCheckOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
  /// Releases the configuration, the objects, the reports and the selection; deletes the scale
  /// manager.
  ~KyrExplicitCheckOperator() override;

  /// The class's meta-class, made on first use and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  static const KyrOrxVirtualMetaClass* KyrExplicitCheckOperator_MetaClass() { return StaticMetaClass(); }
  const KyrOrxVirtualMetaClass* GetMetaClass() const { return StaticMetaClass(); }
  /// The operator identifier, "KyrExplicitCheckOperator".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override { return _OperatorId.CastToCharPtr(); }
  static const char* GetDefaultOperatorId() { return _OperatorId.CastToCharPtr(); }
  /// The operator's timer, named "KyrExplicitCheckOperator".
  static KyrGeoOpTimer _Timer;
  static KyrGeoOpTimer& GetTimer() { return _Timer; }

  // Inputs.
  /// Adds `object` (null ignored; one reference taken); the first object's factory becomes the
  /// operator's when it has none.
  void AddObject(KyrIOrxObject* object);
  /// Appends the non-null objects of `objects` (a reference on each); the factory is unchanged.
  void SetListOfObjects(const KyrListPtrKyrIOrxObject& objects);
  /// Appends `bodies` to the context bodies (no reference held).
  void SetContextBodies(const KyrListPtrKyrBody& bodies);
  /// Selects the anomaly `anomaly` (KyrExplicitCheck_SetOfAnomalies::AddAnomaly).
  void AddAnomaly(KyrOrxExplicitCheckAnomaly anomaly);
  /// Sets a parameter of a selected anomaly (no effect when it is not selected).
  void SetParameter(KyrOrxExplicitCheckAnomaly anomaly, KyrExplicitLabelParameter label,
                    unsigned char value);
  void SetParameter(KyrOrxExplicitCheckAnomaly anomaly, KyrExplicitLabelParameter label,
                    int32_t value);
  void SetParameter(KyrOrxExplicitCheckAnomaly anomaly, KyrExplicitLabelParameter label,
                    double value);
  /// Shares every anomaly of `set` whose number is not yet selected; null does nothing.
  void SetExplicitCheck_SetOfAnomalies(KyrExplicitCheck_SetOfAnomalies* set);
  void ActivateOrxInternalAnomaliesBehavior() { _InternalAnomaliesBehavior = 1; }
  void EnableDumpOfCheckResult(unsigned char on) { _DumpCheckResult = on; }
  /// Keeps `manager` (then owned) when the operator has none yet.
  void SetNoxScaleManager(KyrOrxNoxScaleManager* manager);
  /// Selects anomaly 0 when nothing is selected.
  void InterpretSelectedAnomalies();

  // Results.
  /// The numbers of reports of category 2 (errors) and 1 (warnings).
  void GetNbAnomalies(int& errors, int& warnings) const;
  /// Appends the operator's reports (it keeps them).
  void GetListIfAnomalies(KyrListPtrKyrPGMExplicitReport& reports) const;

  /// Runs through the operator base; answers 0.
  int Run();
  /// The run itself (see the class comment); answers 0.
  int RunOperator();
  /// 0.
  int CheckInput() { return 0; }
  int CheckOutput() { return 0; }

  // KyrExplicitCheckOperator_Dump.cpp
  /// The operator dump: the base's, the configuration, its level, the objects, the context
  /// bodies and the selection.
  void Dump(KyrOrxOutput& out) override;
  /// The anomaly file and the detailed file of a run under the test-scenario harness.
  void DumpAnomalies();
  void DumpDetailedAnomalies();
  /// Appends the run's line to the CSV report.
  void WriteCsvReport();

  // KyrExplicitCheckOperator_Record.cpp
  /// Writes the counts and the reports of the operator.
  void DumpOutput(KyrOrxOutput& out) override;
  /// Reads an output record from `stream` and writes it as DumpOutput does (`mode` ignored).
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int mode);
  /// Writes `errors`, `warnings` and `reports` in the dump form of the output.
  static void DumpIntern(KyrOrxOutput& out, const KyrListPtrKyrPGMExplicitReport& reports,
                         int errors, int warnings);
  /// The input record (version 7): configuration, counts, objects then context bodies, the
  /// selection, the two flags.
  void WriteInput(KyrOrxStream& stream);
  /// The output record: counts, every object of the factory, then each report's type,
  /// category, objects by persistent tag, values and texts.
  void WriteOutput(KyrOrxStream& stream);
  /// Reads an output record: appends a new report per recorded anomaly to `reports` (the caller
  /// releases them), scaled when the operator has a scale manager that moves the objects, and
  /// gives the recorded counts.
  void ReadOutput(KyrOrxStream& stream, KyrListPtrKyrPGMExplicitReport& reports, int& errors,
                  int& warnings);
  /// Whether the operator's reports match the output recorded in `reference`; writes what
  /// differs to `out` (`mode` ignored).
  bool ValidateOutput(KyrOrxStream& reference, KyrOrxOutput& out, int mode);
  /// The replay's reading of the output half of a record: the recorded reports and counts are
  /// kept (a former reading is dropped) for ValidateRecordedOutput and DumpRecordedOutput.
  void ReadRecordedOutput(KyrOrxStream& stream);
  /// Whether an output record was read.
  bool HasRecordedOutput() const { return hasRecorded_; }
  /// ValidateOutput against the kept recorded output; false without one.
  bool ValidateRecordedOutput(KyrOrxOutput& out);
  /// The dump of the kept recorded output (nothing without one).
  void DumpRecordedOutput(KyrOrxOutput& out);
  /// Recordable with the version pair 1 and 7; answers a new replay extension.
  KyrExtOrxReplay* IsRecordable(short& first, short& second);
  /// The replay records the operator: true.
  bool IsRecordable() const override { return true; }

  // Fields read by the record and the dumps.
  const KyrListPtrKyrIOrxObject& GetObjectsToCheck() const { return objects_; }
  const KyrListPtrKyrBody& GetContextBodies() const { return contextBodies_; }
  KyrExplicitCheck_SetOfAnomalies* GetSelection() const { return selection_; }
  bool GetDumpCheckResult() const { return _DumpCheckResult != 0; }
  bool GetInternalAnomaliesBehavior() const { return _InternalAnomaliesBehavior != 0; }
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  /// The operator's configuration (the one given, or the default one it made).
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const override { return configuration_; }

  KYR_DECLARE_POOL();

 protected:
  KyrExtGeoOperator* CreateExtensible() override;

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  unsigned char _InternalAnomaliesBehavior = 0;
  unsigned char _DumpCheckResult = 0;
  KyrListPtrKyrIOrxObject objects_;
  KyrListPtrKyrBody contextBodies_;
  KyrListPtrKyrPGMExplicitReport reports_;
  KyrExplicitCheck_SetOfAnomalies* selection_ = nullptr;
  KyrOrxNoxScaleManager* scaleManager_ = nullptr;
  // The output read from a record by the replay (the reports owned here).
  KyrListPtrKyrPGMExplicitReport recorded_;
  int recordedErrors_ = 0;
  int recordedWarnings_ = 0;
  bool hasRecorded_ = false;

  void DropRecordedOutput();
  bool ValidateAgainst(const KyrListPtrKyrPGMExplicitReport& expected, int refErrors,
                       int refWarnings, KyrOrxOutput& out);
};

/// The replay loader: reads an input record written by WriteInput (into the factory of the
/// stream's replay) and answers a new operator ready to run, or null (after a null report when
/// the record has no object or its first object no factory).
extern "C" KyrExplicitCheckOperator* KyrLoadKyrExplicitCheckOperator(KyrOrxStream* stream);

/// Makes an explicit-check operator on `factory` with `configuration`; null when it cannot be
/// allocated.
KyrExplicitCheckOperator* KyrCreateExplicitCheckOperator(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration);

/// The public explicit check: it owns one explicit-check operator and forwards every call to it.
class KyrExplicitCheck : public KyrPGMExplicitCheck {
 public:
  KyrExplicitCheck();
  KyrExplicitCheck(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
  /// Deletes its operator.
  ~KyrExplicitCheck() override;

  void AddObject(KyrIOrxObject* object) override;
  void SetContextBodies(const KyrListPtrKyrBody& bodies) override;
  void AddAnomaly(int32_t anomaly) override;
  void SetParameter(int32_t anomaly, int32_t label, double value) override;
  void SetParameter(int32_t anomaly, int32_t label, int32_t value) override;
  void SetParameter(int32_t anomaly, int32_t label, unsigned char value) override;
  void Run() override;
  void GetNbAnomalies(int& errors, int& warnings) override;
  void GetListIfAnomalies(KyrListPtrKyrPGMExplicitReport& reports) override;
  void EnableDumpOfCheckResult(unsigned char on) override;

  KyrExplicitCheckOperator* GetOperator() const { return operator_; }

  KYR_DECLARE_POOL();

 private:
  KyrExplicitCheckOperator* operator_ = nullptr;
};
