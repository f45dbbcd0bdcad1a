#pragma once

#include <string>

#include "KyrBaseUnknown.h"
#include "KyrString.h"

class KyrError;
class KyrExtGeoOperator;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrTopOperator;
class KyrechAttribute;
class KyrechSet;

/// The progress callback of an operator run: given the progress and its range, it answers
/// nonzero to ask that the run stop.
using KyrOrxInterruptFunction = unsigned char (*)(int progress, int range);

/// Warning modes of an operator run: warnings on, warnings off, advanced warnings only.
constexpr int kKyrOrxWarningOn = 701;
constexpr int kKyrOrxWarningOff = 702;
constexpr int kKyrOrxWarningAdvanced = 703;

/// The platform's operator base: an operation run on the objects of a factory, with an
/// identifier (its name in journals, traces and completions), the software configuration that
/// fixes the level of its algorithms, a result status and an extension object that holds the
/// state of the run and receives the calls of the run driver. Reference counted.
///
/// The run driver `Run` calls, on the extension, `BeforeRun(R1, R2)`, `RunOperator()` and
/// `AfterRun(status, R1, R2)`; R1 is 1 and R2 is the nesting depth of the run (1 for a run made
/// directly by the caller, one more for each operator run inside another's run). When the work
/// raises an error the driver calls `AfterRun` with status 0, asks the extension for its error
/// information (`CreateErrorInfo`) and decoration (`Mayday_Decorate` phases 0 and 1), and lets
/// the error go on to the caller.
class KyrOrxOperator : public KyrBaseUnknown {
 public:
  /// An operator with `identifier` (null: none) and `configuration` (may be null; a reference
  /// is held).
  explicit KyrOrxOperator(const char* identifier = nullptr,
                          KyrSoftwareConfiguration* configuration = nullptr);
  /// An operator on `factory` (may be null, not counted) with `identifier` (null: none) and the
  /// extension `extension` (null: one is made on first need by CreateExtensible; otherwise the
  /// operator takes over the caller's reference).
  KyrOrxOperator(KyrGeoFactory* factory, const char* identifier, KyrExtGeoOperator* extension);
  /// Releases the extension and the configuration.
  ~KyrOrxOperator() override;

  /// Runs the operator (see the class comment). Answers the extension's RunOperator answer
  /// (0 success, nonzero failure); errors raised by the work go on to the caller after the
  /// error information and the decoration are made.
  int Run();
  /// The nesting depth of the run in progress on this thread (0 when none).
  static int GetRunDepth();

  /// The identifier, null when the operator has none.
  virtual const char* GetOperatorId() const;
  /// Gives the operator the identifier `identifier` (a copy is kept); the empty string leaves
  /// it without identifier. A class that answers a fixed identifier of its own keeps answering
  /// it.
  void SetOperatorId(KyrString identifier);
  /// The software configuration, null when none.
  virtual KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  /// The topological view of the operator, null for an operator that is not topological.
  virtual KyrTopOperator* IsTopological();
  /// Whether the operator is a topological operator; false here.
  virtual bool IsAKyrTopOperator() const { return false; }
  /// Whether the operator may be recorded for replay; false here.
  virtual bool IsRecordable() const { return false; }
  /// Whether the operator is one of the quality-checked operators; false here (no operator of
  /// this platform is).
  virtual bool IsQel() const { return false; }
  /// Whether the operator is a non-application operator (a tool the modeler runs for its own
  /// needs rather than a modeling operation of an application); the checks made on the results
  /// of application operators (the recycle rate of a replayed result) are left out for it.
  /// False here: the ordinary operator is an application operator.
  virtual bool IsNotAppli() const { return false; }
  /// The operator's own work, for operators that do it in their members rather than in their
  /// extension (the run driver calls the extension's RunOperator, which such an extension
  /// forwards here). Answers 0 for success, 1 for failure: 1 here, nothing to run.
  virtual int RunOperator() { return 1; }
  /// The operator's own work on exact inputs; answers as RunOperator (1 here).
  virtual int RunExactOperator() { return 1; }
  /// The operator's own work on polyhedral inputs; answers as RunOperator (1 here).
  virtual int RunPolyOperator() { return 1; }

  /// Dumps the operator before its run into `out`: here the line "Operator " and the
  /// identifier ("(none)" without one), ended by "\n".
  virtual void Dump(KyrOrxOutput& out);
  /// Dumps what the run produced into `out`: nothing here (the platform operator has no result
  /// of its own; topological operators write theirs).
  virtual void DumpOutput(KyrOrxOutput& out);

  /// The factory the operator works on (null when none).
  KyrGeoFactory* GetFactory() const;
  /// Sets the factory (through the extension, which may react to it).
  virtual void SetFactory(KyrGeoFactory* factory);
  /// The factory of the inputs: the extension's answer (null when none).
  virtual KyrGeoFactory* GetInputFactory();

  /// The extension, null when none was made yet.
  KyrExtGeoOperator* GetExtensible() const { return extension_; }
  /// The extension, made by CreateExtensible when missing (null only when that fails).
  KyrExtGeoOperator* RequireExtensible();
  /// Replaces the extension by `extension` (the operator takes over the caller's reference; the
  /// previous one is released). The extension's operator becomes this operator.
  void SetExtensible(KyrExtGeoOperator* extension);

  /// The operator's own warning mode: 701, 702 or 703, read from the extension's flag word
  /// (702 without extension).
  int GetWarningMode() const;
  /// Sets the operator's own warning mode in the extension's flag word (made when missing):
  /// 701 sets the warnings-on bit and clears the advanced one; 702 clears both; 703 sets the
  /// advanced bit and clears the warnings-on and advanced-kind bits. Another mode is a null
  /// report and changes nothing.
  void SetWarningMode(int mode);
  /// Allows or forbids the interruption of the run by the progress callback.
  virtual void EnableInterrupt(bool enable) { interruptEnabled_ = enable; }
  /// Hands the operator the progress callback `callback` that may interrupt its run (kept, not
  /// called here); interruption is allowed when a callback is given, forbidden for null.
  void EnableInterrupt(KyrOrxInterruptFunction callback);
  /// Whether interruption is allowed.
  bool IsInterruptEnabled() const { return interruptEnabled_; }
  /// The progress callback handed by EnableInterrupt, null when none.
  KyrOrxInterruptFunction GetInterruptFunction() const { return interrupt_; }

  /// The identifier of the session the operator runs in: the number the platform's debug
  /// service gives the operator's factory. This platform has no such service: 0.
  int GetSessionIdentifier() const;
  /// How many times the operator was replayed: the runs of the replay attached to the
  /// operator's factory when that replay holds this operator (KyrExtOrxReplay::GetRunCount),
  /// else 0.
  int GetNumberOfReplay() const;
  /// Dumps the objects of the operator at `level` as records of `set` described by
  /// `attribute` (either may be null); answers KYR_S_OK. The platform operator holds no object
  /// of its own: nothing is added here.
  virtual long DumpObjects(int level, KyrechAttribute* attribute, KyrechSet* set);

  /// Sets the result status: whether the result is completed (`completion`) and whether it is
  /// left unfrozen (`noFreeze`).
  void SetResultStatus(bool completion, bool noFreeze);
  /// Whether the result is completed after the run.
  bool IsResultCompleted() const { return resultCompletion_; }
  /// Whether the result is left unfrozen after the run.
  bool IsResultUnfrozen() const { return resultNoFreeze_; }

  /// Copies into this operator the pre-run data of `source` (factory, interrupt switch and
  /// callback, warning bits of the flag word), then calls CopyTopOperatorDataPreRunFrom. Null: a
  /// null report.
  void CopyBaseClassDataPreRunFrom(KyrOrxOperator* source);
  /// Copies into this operator the post-run data of `source` (result status), then calls
  /// CopyTopOperatorDataPostRunFrom. Null: a null report.
  void CopyBaseClassDataPostRunFrom(KyrOrxOperator* source);

 protected:
  /// Makes the extension when the operator has none: a plain KyrExtGeoOperator here.
  virtual KyrExtGeoOperator* CreateExtensible();

 private:
  /// The topological part of the pre-run copy; nothing here.
  virtual void CopyTopOperatorDataPreRunFrom(KyrOrxOperator* source);
  /// The topological part of the post-run copy; nothing here.
  virtual void CopyTopOperatorDataPostRunFrom(KyrOrxOperator* source);

  bool hasIdentifier_;
  std::string identifier_;
  KyrSoftwareConfiguration* configuration_;
  KyrGeoFactory* factory_ = nullptr;
  KyrExtGeoOperator* extension_ = nullptr;
  bool interruptEnabled_ = false;
  KyrOrxInterruptFunction interrupt_ = nullptr;
  bool resultCompletion_ = true;
  bool resultNoFreeze_ = false;
};
