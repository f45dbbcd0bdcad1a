#pragma once

#include "KyrDRepExtTopOperator.h"
#include "KyrDRepOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrError;
class KyrGMBaseInfra;
class KyrPGMDRepBehavior;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrPersistentExtTopOperator;
class KyrPersistentOperator;
class KyrSoftwareConfiguration;
class KyrTolerance;
class KyrTopData;
class KyrtfoContext;

/// The extension of the advanced operators: topological operators on live bodies that keep a
/// base infrastructure (last error, warnings, declarative-representation behaviour) and a
/// face-editing context. It holds the input bodies (without repetition), runs the derived
/// operator between a before-run and an after-run hook, turns errors, interruptions and the
/// infrastructure's last error into the operator's failure and hands the infrastructure's
/// warnings to the operator.
///
/// The base infrastructure is either given (shared: the caller keeps it) or made by the
/// constructor on the factory and configuration (owned: deleted with the extension);
/// OwnTheInfra hands a given one over. The basic context is always owned unless it was
/// replaced without deletion.
///
/// Errors: the invalid-internal-data error of source "KyrAdvancedExtTopOperator" at 220 (run
/// without basic context), 539 (no base infrastructure), 548 (no basic context), 564 (no
/// factory for the tolerance), 667 (not exactly one input body), 763 (DumpOutput without
/// factory).
class KyrAdvancedExtTopOperator : public KyrDRepExtTopOperator {
 public:
  KYR_DECLARE_POOL();
  /// Unregisters the trace-prefix key, deletes an owned base infrastructure and the basic
  /// context.
  ~KyrAdvancedExtTopOperator() override;
  KyrAdvancedExtTopOperator(const KyrAdvancedExtTopOperator&) = delete;
  KyrAdvancedExtTopOperator& operator=(const KyrAdvancedExtTopOperator&) = delete;

  /// The representation extension's dump.
  void Dump(KyrOrxOutput& out) override;
  /// The run sequence around RunAdvancedOperator (see the source for its steps).
  int RunOperator() override;
  /// The representation extension's output dump, the live output dump, then every other body
  /// of the factory hidden.
  void DumpOutput(KyrOrxOutput& out) override;
  virtual KyrAdvancedExtTopOperator* GetAsAdvancedExtTopOperator() { return this; }
  /// Null here; the persistent extension answers itself.
  virtual KyrPersistentExtTopOperator* GetAsPersistentExtTopOperator() { return nullptr; }

  /// 1 here; the persistent extension counts its runs.
  virtual int GetNumberOfRun() { return 1; }
  /// Without `deleteOld` the basic context is simply replaced; with it the old one is deleted
  /// when it is not null and not `context`.
  virtual void ReplaceBasicContext(KyrtfoContext* context, unsigned char deleteOld);
  /// The derived operator's own work; 0 on success.
  virtual int RunAdvancedOperator() = 0;
  /// 0: run the work; 1: answer 1 without running it; any other value: skip the work.
  virtual int BeforeRunAdvancedOperator() { return 0; }
  virtual int AfterRunAdvancedOperator() { return 0; }
  /// With the face-editing journal check on (project option 9), checks `journal` between the
  /// live body of the single input and the live body of the result.
  virtual void CheckJournalForDebug(KyrOrxJournalList* journal);
  /// 120 "-", then the declarative options of the result's live body.
  virtual void DumpLiveOutput(KyrOrxOutput& out);

  // Inputs.
  /// 1 after appending; 0 for null or a body already there.
  int AppendInputBody(KyrBody* body);
  /// Puts `body` at 1-based `index`: 1 when `body` is not null and the index is in range; 0
  /// otherwise (nothing changes).
  int ReplaceInputBody(KyrBody* body, int index);
  /// The single input body; null unless there is exactly one.
  KyrBody* GetInputBodyWithCheck() const;
  /// The single input body; the internal-data error (667) unless there is exactly one and it
  /// is not null.
  KyrBody* GetMonoInputBody() const;
  KyrListPtrKyrBody GetInputBodies() const { return inputBodies_; }
  KyrListPtrKyrBody& GetRefInputBodies() { return inputBodies_; }
  const KyrListPtrKyrBody& GetRefInputBodies() const { return inputBodies_; }

  // Infrastructure and contexts.
  /// The base infrastructure; the internal-data error (539) without one.
  KyrGMBaseInfra* GetBaseInfra() const;
  /// The basic context; the internal-data error (548) without one.
  KyrtfoContext* GetContext() const;
  KyrtfoContext* GetBasicContext() const { return basicContext_; }
  /// Deletes `context` unless it is null or the basic context.
  void DeleteContextWithCheck(KyrtfoContext* context);
  /// The basic context's answer; false without basic context.
  unsigned char GetInterruptionRequested(unsigned char throwIt) const;
  /// The tolerance of the operator's factory, else of the basic context's factory of kind 1
  /// (548 without basic context, 564 without factory there).
  const KyrTolerance& GetTolerance() const;
  bool IsInfraShared() const { return infraShared_; }
  bool IsInfraOwner() const { return !infraShared_; }
  /// Clears the shared flag: the extension deletes the infrastructure from then on.
  void OwnTheInfra() { infraShared_ = false; }
  unsigned GetNumOperatorId() const { return numOperatorId_; }

  // Replay support.
  unsigned char GetReadOrxReplayMode() const { return readReplayMode_; }
  /// Stores the mode, then ForceDRepBehavior_Debug.
  void SetReadOrxReplayMode(unsigned char mode);
  double GetXScaleFactor() const { return xScaleFactor_; }
  void SetXScaleFactor(double factor) { xScaleFactor_ = factor; }
  /// In read-replay mode, restarts the run timer.
  void StartRunTimerForOrxReplay();
  /// In read-replay mode, prints "# CPU_RunTime = <ms> ms (AdvancedExtTopOperator)" and two
  /// newlines.
  void GetRunTimeForOrxReplay();
  /// With a configuration and project option 16 on, replaces the declarative-representation
  /// behaviour by one made from the live settings.
  void ForceDRepBehavior_Debug();

  /// With an owned infrastructure, appends each non-null diagnosis of its warning list to the
  /// operator's warnings; nothing with a shared one.
  void TransfertWarningList();

  /// Repeats the initialisation of the constructors without making a context or an
  /// infrastructure.
  void InitAdvancedOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);

 protected:
  /// On a copy of `bodies`.
  KyrAdvancedExtTopOperator(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                            KyrSoftwareConfiguration* configuration, KyrGMBaseInfra* infra);
  /// On `body` (when not null).
  KyrAdvancedExtTopOperator(KyrGeoFactory* factory, KyrBody* body,
                            KyrSoftwareConfiguration* configuration, KyrGMBaseInfra* infra);
  /// Without input body.
  KyrAdvancedExtTopOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                            KyrGMBaseInfra* infra);

  KyrGMBaseInfra* GetBaseInfraOrNull() const { return infra_; }
  /// Whether `error` is the interruption error of a topological operator.
  static bool IsInterruption(const KyrError* error);
  /// The operator's identifier, null when none.
  const char* OperatorIdOrNull() const;
  /// Detaches the infrastructure's last error (level 3) and throws it from `line`.
  [[noreturn]] static void ThrowTakenLastError(KyrGMBaseInfra* infra, int line);

 private:
  void Construct(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                 KyrGMBaseInfra* infra);

  KyrListPtrKyrBody inputBodies_;
  KyrGMBaseInfra* infra_ = nullptr;
  bool infraShared_ = true;
  KyrtfoContext* basicContext_ = nullptr;
  unsigned char readReplayMode_ = 0;
  double xScaleFactor_ = 1.0;
  int runTimer_ = -1;
  long runTimerStart_ = 0;
  unsigned numOperatorId_ = 0;
  // The behaviour forced from the live settings (project option 16), owned: the behaviour the
  // extension held before is its caller's and stays.
  KyrPGMDRepBehavior* forcedBehavior_ = nullptr;
};

/// The public operator over the advanced extension: it forwards to the extension, which it
/// asks the platform to make when it has none (a null report and nothing done when that
/// fails).
class KyrAdvancedOperator : public KyrDRepOperator {
 public:
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  ~KyrAdvancedOperator() override;

  void Dump(KyrOrxOutput& out) override;
  void DumpOutput(KyrOrxOutput& out) override;
  /// The extension's run; 1 without extension.
  int RunOperator();
  virtual KyrAdvancedOperator* GetAsAdvancedOperator() { return this; }
  virtual KyrPersistentOperator* GetAsPersistentOperator() { return nullptr; }
  /// The extension (made by the platform when missing); null after a null report.
  KyrAdvancedExtTopOperator* GetAdvancedOperatorImpl() const;

 protected:
  KyrAdvancedOperator(KyrGeoFactory* factory, const KyrTopData* data,
                      KyrAdvancedExtTopOperator* extension);
};
