// Running topological operators on persistent bodies.

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "KyrAppPerfTrackerUtilities.h"
#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIOrxTopOperator.h"
#include "KyrIPGMTopOperator.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopMultiResult.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"
#include "KyrtfoPersistentContext.h"

// Runs topological operators of several kinds and turns their results into persistent bodies. For
// most kinds a run gathers the input persistent bodies with a parallel list of modes, runs the
// operator with platform errors caught, and hands body, journal, inputs and modes to
// CreatePersistentBodyFromOperatorResult. RunSameInfraOperator differs, as its operator already
// delivers a persistent body. Status 0 means success, and a caught error becomes either a failed
// status or, on request, is thrown on after the trace is closed. A "not yet built" error is passed
// on whatever the caller asked for.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {
// Where long has 64 bits this value is positive, where it has 32 it is negative. Status is
// therefore compared with 0 and not tested by its sign.
constexpr long kFail = static_cast<long>(0x80004005);
// The type test that keeps the bodies among an operator's declared inputs.
constexpr unsigned kBodyType = 0x8000004;

// The switch "DebugModeForIsInside", read once at load.
const bool kDebugModeForIsInside = [] {
  // An unset variable, "0" and text that does not start with a number all give false, since atoi
  // returns 0 for such text. Changing the variable after load has no effect.
  const char* value = KyrGetEnv("DebugModeForIsInside");
  return value && std::atoi(value) != 0;
}();

bool IsInterruption(const KyrError& error) {
  // An interruption is an ordinary KyrError told apart by its message id alone, so the text must
  // match exactly.
  return error.GetMessageId() == "MathInteruptedOperator_ERR_110";
}

int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  // Without a configuration the current level counts, not the oldest one.
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

void WarnTwice(const char* message) {
  // The message is built into the integrity report only when that check is active; the run itself
  // goes on either way.
  if (IsIntegrityActive("TopOpInputBodies", "KyrPersistentCellInfra"))
    DumpIntegrityError("TopOpInputBodies", "KyrPersistentCellInfra", message, 2);
}
}  // namespace

// The persistent bodies that an operator's journal is read from: those of its copy-mode bodies
// (mode 1), then of its no-copy bodies (mode 0), once each; a body read twice keeps its first
// mode. With `allUnknown` every mode is -1 and only the first message is written.
void KyrPersistentCellInfra::BuildFollowedInputs(const KyrListPtrKyrBody& copyBodies,
                                                 const KyrListPtrKyrBody& noCopyBodies,
                                                 KyrListPtrKyrPersistentBody& out,
                                                 KyrRawCollint& modes, bool noCopyMessages,
                                                 bool allUnknown) {
  // The copy list goes first, so a body in both lists ends with mode 1. With copy bodies {A} and
  // no-copy bodies {A, B}, `out` becomes {A, B} and `modes` {1, 0}, and the second sight of A is
  // only reported.
  for (int list = 0; list < 2; ++list) {
    const KyrListPtrKyrBody& bodies = list == 0 ? copyBodies : noCopyBodies;
    for (KyrBody* body : bodies) {
      if (!body) continue;
      KyrPersistentBody* persistent = GetPersistentBodyFromBody(body);
      // A body that has no persistent body is passed over, so `out` can be shorter than the two
      // lists together.
      if (!persistent) continue;
      // Positions count from one and 0 means not found, which is why the result serves both as a
      // test and as an index into `modes`.
      const int position = out.Locate(persistent);
      if (!position) {
        // Both lists grow together. Entry i of `modes` belongs to entry i of `out`, and the later
        // steps rely on that pairing.
        out.Append(persistent);
        modes.Append(allUnknown ? -1 : (list == 0 ? 1 : 0));
      } else if (list == 1 && noCopyMessages && modes[position] == 1) {
        WarnTwice("TopOperator has input body twice in Copy AND NoCopy mode");
      } else {
        WarnTwice("TopOperator has input body twice");
      }
    }
  }
}

// The other overloads for KyrTopOperator and KyrTopMultiResult end up here. Persistent bodies are
// appended to `results`, which is not emptied first. The returned status can be a failure although
// some results were already appended.
long KyrPersistentCellInfra::RunTopOperator(KyrTopOperator* op,
                                            const KyrListPtrKyrPersistentBody& inputs,
                                            KyrListPtrKyrPersistentBody& results,
                                            KyrtfoPersistentContext* context,
                                            KyrTopJournalSpy* spy, bool useJournalInformation,
                                            bool useCellTracker, bool rethrow,
                                            bool createManifolds) {
  long status = 0;
  TFOTraceBeforeRun(op, nullptr, nullptr);
  // A null operator has no performance record: the tracker refuses it.
  if (op) KyrAppPerfTrackerUtilities::StartTopOperator(op);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // From the Dune 05 level on, the making of the output persistent body uses a spy of its own.
  KyrTopJournalSpy* usedSpy =
      LevelOf(configuration, "DebugNoIsInside") >= KyrOrxVersionLevel_GMTessform_Dune_05 ? nullptr
                                                                                       : spy;
  KyrListPtrKyrBody copyBodies;
  KyrListPtrKyrBody noCopyBodies;
  KyrListPtrKyrPersistentBody followed;
  KyrRawCollint modes;
  int runAnswer = 0;
  // The tracker is owned here until the function ends, because the making of every output body
  // below still uses it.
  std::unique_ptr<KyrOrxCellTrackerImp> tracker;
  if (op) {
    KyrExtTopOperator::KyrTopOperator_ReadInputBodies(op, copyBodies, noCopyBodies);
    BuildFollowedInputs(copyBodies, noCopyBodies, followed, modes, true, false);
  }
  // A null operator or one without a journal fails without being run, since no persistent body
  // could be derived from it.
  if (!op || !op->GetJournal()) {
    status = kFail;
  } else {
    try {
      if (context) context->GetInterruptionRequested(1);
      TransferLiveBodyAccessRights(op);
      // Tracking is switched on before the run and the tracker fetched after it, so that it can
      // cover what the run did.
      if (useCellTracker) op->EnableCellTracker(true);
      runAnswer = op->Run();
      if (useCellTracker) {
        tracker.reset(op->CreateCellTracker());
        if (!tracker) {
          // The run ends here; its performance record is closed so that the tracker's levels
          // stay paired.
          KyrAppPerfTrackerUtilities::EndAgent(kFail);
          return kFail;
        }
        tracker->SetMultiDimensionTrack(1);
      }
    } catch (KyrError& error) {
      // This error leaves regardless of `rethrow`, and before the status or the context is
      // touched.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      status = kFail;
      // The context learns of the interruption even when the error is discarded below, so its
      // owner can tell a stop from an ordinary failure.
      if (IsInterruption(error) && context) context->SetInterruptionRequested(1);
      if (rethrow) {
        copyBodies.RemoveAll();
        noCopyBodies.RemoveAll();
        // Throwing skips the common closing steps after the try block, so the trace and the
        // performance record are closed here.
        TFOTraceAfterRun(op, 0, nullptr, nullptr, nullptr);
        KyrAppPerfTrackerUtilities::EndAgent(kFail);
        throw;
      }
      // From here on only the status carries the failure.
      error.Flush();
    }
  }
  if (op) KyrAppPerfTrackerUtilities::EndAgent(status);
  TFOTraceAfterRun(op, status == 0 ? 1 : 0, nullptr, nullptr, nullptr);

  // The journals of a multi-result operator's results are owned here.
  struct Result {
    KyrBody* body;
    KyrOrxJournalList* journal;
    std::unique_ptr<KyrOrxJournalList> owned;
  };
  std::vector<Result> pairs;
  // A failed run is not asked for results, so `pairs` stays empty and the loop below does nothing.
  KyrTopMultiResult* multi = (status == 0 && op) ? op->IsMultiResult() : nullptr;
  if (status == 0 && op) {
    if (multi) {
      multi->BeginningResult();
      while (multi->NextResult()) {
        // Each result gets a journal of its own, filled by GetResult. The nothrow form returns
        // null when memory runs out, which is then reported as invalid data.
        std::unique_ptr<KyrOrxJournalList> journal(new (std::nothrow)
                                                       KyrOrxJournalList(configuration));
        if (!journal) KYR_INVALID_DATA();
        // The plain pointer is taken before ownership moves into the pair. Moving a unique_ptr
        // does not move the journal itself, so the pointer stays valid.
        KyrOrxJournalList* given = journal.get();
        KyrBody* body = multi->GetResult(given);
        pairs.push_back({body, given, std::move(journal)});
      }
    } else {
      pairs.push_back({op->GetResult(), op->GetJournal(), nullptr});
    }
  }
  const int runLevel = LevelOf(configuration, "PersistentInfra_RunOperator");
  for (Result& pair : pairs) {
    // The status is tested again for each pair, so a failure stops the results after it. If the
    // second of three pairs fails, `results` gains the first body only.
    if (pair.body && pair.journal && status == 0) {
      KyrPersistentBody* output = CreatePersistentBodyFromOperatorResult(
          followed, modes, pair.journal, pair.body, tracker.get(), usedSpy, useJournalInformation);
      results.Append(output);
      if (createManifolds) {
        KyrOrxJournalList journal(
            runLevel >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2 ? configuration
                                                                                : nullptr);
        // CreateManifolds gets a copy of the list, which leaves the caller's inputs as they were.
        KyrListPtrKyrPersistentBody copy = inputs;
        // This refers to the slot in the list, not to a local pointer. Should the call assign
        // another body to it, `results` would hold that one.
        KyrPersistentBody*& appended = results[results.Size()];
        CreateManifolds(appended, &journal, context, copy);
      }
    } else if (runAnswer != 0 || runLevel < KyrOrxVersionLevel_PersistentInfra_RunOpe) {
      status = kFail;
    }
    // An owned journal is released as soon as its result is done, instead of all of them at the
    // end. For a single result this does nothing.
    pair.owned.reset();
  }
  return status;
}

long KyrPersistentCellInfra::RunTopOperator(KyrTopOperator* op,
                                            const KyrListPtrKyrPersistentBody& inputs,
                                            KyrPersistentBody*& result,
                                            KyrtfoPersistentContext* context,
                                            KyrTopJournalSpy* spy, bool useJournalInformation,
                                            bool useCellTracker, bool rethrow,
                                            bool createManifolds) {
  // Cleared first, so that the caller finds null when the run gives no persistent body or throws.
  result = nullptr;
  KyrListPtrKyrPersistentBody results;
  const long status = RunTopOperator(op, inputs, results, context, spy, useJournalInformation,
                                     useCellTracker, rethrow, createManifolds);
  // Only the first result is handed out, even if a multi-result operator gave more. It is set
  // whenever one was made, so a caller has to look at the status as well.
  if (results.Size() > 0) result = results[1];
  return status;
}

KyrPersistentBody* KyrPersistentCellInfra::RunTopOperator(
    KyrTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
    KyrtfoPersistentContext* context, KyrTopJournalSpy* spy, bool useJournalInformation,
    bool useCellTracker, bool createManifolds) {
  KyrPersistentBody* result = nullptr;
  // The status is dropped and errors are not rethrown on request, so a null return is the sign
  // that no body came out.
  RunTopOperator(op, inputs, result, context, spy, useJournalInformation, useCellTracker, false,
                 createManifolds);
  return result;
}

long KyrPersistentCellInfra::RunTopOperator(KyrTopMultiResult* op,
                                            const KyrListPtrKyrPersistentBody& inputs,
                                            KyrListPtrKyrPersistentBody& results,
                                            KyrtfoPersistentContext* context,
                                            KyrTopJournalSpy* spy, bool createManifolds) {
  // A multi-result run uses the cell tracker, leaves the journal information unused and turns
  // errors into a status.
  return RunTopOperator(static_cast<KyrTopOperator*>(op), inputs, results, context, spy, false,
                        true, false, createManifolds);
}

long KyrPersistentCellInfra::RunTopOperatorRethrowingError(
    KyrTopOperator* op, const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody*& result,
    KyrtfoPersistentContext* context, KyrTopJournalSpy* spy, bool useJournalInformation,
    bool createManifolds) {
  // Here the tracker is off and `rethrow` is on. The caller gets the platform error after trace
  // and performance record have been closed.
  return RunTopOperator(op, inputs, result, context, spy, useJournalInformation, false, true,
                        createManifolds);
}

namespace {
// The run and result of an operator interface under the error handling of the operator run:
// a platform error fails the run (and records an interruption in the context); with `rethrow`
// the end is traced as a failure and the error passes on, else it is discarded.
template <class Itf>
long GuardedInterfaceRun(Itf* op, KyrBody*& body, KyrtfoPersistentContext* context, bool rethrow) {
  // `body` is assigned last, so after an error in the run it keeps the null that the callers put
  // there.
  try {
    op->Run();
    body = op->GetResult();
    return 0;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    if (IsInterruption(error) && context) context->SetInterruptionRequested(1);
    if (rethrow) {
      // The caller's closing trace is not reached when the error passes through it, hence the
      // trace at this point.
      TFOTraceAfterRun(op, 0);
      throw;
    }
    error.Flush();
    return kFail;
  }
}
}  // namespace

long KyrPersistentCellInfra::RunTopOperator(KyrIOrxTopOperator* op,
                                            const KyrListPtrKyrPersistentBody& inputs,
                                            KyrPersistentBody*& result,
                                            KyrtfoPersistentContext* context, KyrTopJournalSpy* spy,
                                            bool useJournalInformation, bool rethrow,
                                            bool createManifolds) {
  result = nullptr;
  TFOTraceBeforeRun(op);
  // A null operator is tolerated: it gives no journal, every step that needs the operator is
  // skipped and the status ends as a failure.
  KyrOrxJournalList* journal = op ? op->GetJournal() : nullptr;
  KyrListPtrKyrBody copyBodies;
  KyrListPtrKyrBody noCopyBodies;
  if (journal) {
    bool defined = false;
    KyrListPtrKyrIOrxObject objects;
    op->GetInputObjectsForJournal(defined, objects, KyrTopCheckJournalType_CopyMode, kBodyType);
    KyrGMTessformUtilities::GetBodies(objects, copyBodies);
    // The list is emptied between the two queries, so that no copy-mode object can be carried over
    // into the no-copy bodies.
    objects.RemoveAll();
    op->GetInputObjectsForJournal(defined, objects, KyrTopCheckJournalType_NoCopyMode, kBodyType);
    KyrGMTessformUtilities::GetBodies(objects, noCopyBodies);
  }
  long status = kFail;
  KyrBody* body = nullptr;
  if (journal) status = GuardedInterfaceRun(op, body, context, rethrow);

  // The caller's inputs are followed, each with the mode its body has among the operator's.
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // The message about a wrong input needs both the environment switch and a sufficient version
  // level.
  const bool traceWrongInput = kDebugModeForIsInside && LevelOf(configuration, "DebugNoIsInside") >=
                                                            KyrOrxVersionLevel_GMTessform_Aster_02;
  KyrRawCollint modes;
  for (KyrPersistentBody* input : inputs) {
    KyrBody* inputBody = BodyOf(input);
    // The mode stays -1 for an input without a body and for one the operator did not declare.
    // Inputs whose bodies are copied, absent and not copied give the modes 1, -1, 0.
    int mode = -1;
    if (!inputBody) {
      mode = -1;
    } else if (copyBodies.Locate(inputBody)) {
      mode = 1;
    } else if (noCopyBodies.Locate(inputBody)) {
      mode = 0;
    } else if (traceWrongInput) {
      KyrOrxOutput::GetOut() << "TFO_CHECK_JOURNAL : Wrong Input"
                             << "\n";
    }
    // Appended for every input, whatever was found, because `modes` has to match `inputs` position
    // by position.
    modes.Append(mode);
  }

  if (body && journal && status == 0) {
    result = CreatePersistentBodyFromOperatorResult(inputs, modes, journal, body, nullptr, spy,
                                                    useJournalInformation);
    if (createManifolds) {
      // This overload gives the manifold journal no configuration at any level, unlike the ones
      // that choose it by version.
      KyrOrxJournalList manifolds(nullptr);
      CreateManifolds(result, &manifolds, context);
    }
  } else {
    // A run that ended well but returned no body counts as a failure too.
    status = kFail;
  }
  TFOTraceAfterRun(op, status == 0 ? 1 : 0);
  return status;
}

// The caller's inputs are not used here, which is why the parameter has no name; the bodies are
// read from the operator.
long KyrPersistentCellInfra::RunTopOperator(KyrIPGMTopOperator* op,
                                            const KyrListPtrKyrPersistentBody&,
                                            KyrPersistentBody*& result,
                                            KyrtfoPersistentContext* context, KyrTopJournalSpy* spy,
                                            bool useJournalInformation, bool rethrow,
                                            bool createManifolds) {
  result = nullptr;
  TFOTraceBeforeRun(op);
  // A null operator is invalid data in this overload and throws instead of returning a failed
  // status.
  if (!op) KYR_INVALID_DATA();
  KyrOrxJournalList* journal = op->GetJournal();
  long status = kFail;
  KyrBody* body = nullptr;
  if (journal) status = GuardedInterfaceRun(op, body, context, rethrow);

  // The operator's own inputs are followed, their modes unknown.
  KyrListPtrKyrBody copyBodies;
  KyrListPtrKyrBody noCopyBodies;
  op->ReadInputBodies(copyBodies, noCopyBodies);
  KyrListPtrKyrPersistentBody followed;
  KyrRawCollint modes;
  // With all modes unknown, each entry is -1 and the list only says which persistent bodies to
  // follow. A body declared twice still appears once.
  BuildFollowedInputs(copyBodies, noCopyBodies, followed, modes, false, true);

  if (body && journal && status == 0) {
    result = CreatePersistentBodyFromOperatorResult(followed, modes, journal, body, nullptr, spy,
                                                    useJournalInformation);
    if (createManifolds) {
      KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
      // The journal carries the configuration only from the named level on; below it, it is built
      // without one.
      KyrOrxJournalList manifolds(LevelOf(configuration, "CreatePersistentBodyWithNoInfo") >=
                                          KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2
                                      ? configuration
                                      : nullptr);
      CreateManifolds(result, &manifolds, context);
    }
  } else {
    status = kFail;
  }
  TFOTraceAfterRun(op, status == 0 ? 1 : 0);
  return status;
}

long KyrPersistentCellInfra::RunTopOperatorRethrowingError(
    KyrIPGMTopOperator* op, const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody*& result,
    KyrtfoPersistentContext* context, KyrTopJournalSpy* spy, bool useJournalInformation,
    bool createManifolds) {
  return RunTopOperator(op, inputs, result, context, spy, useJournalInformation, true,
                        createManifolds);
}

long KyrPersistentCellInfra::RunTopOperatorWithoutCreatePersistentBody(
    KyrTopOperator* op, KyrBody*& result, KyrtfoPersistentContext* context, bool takeLiveResult,
    bool passErrorsOn) {
  // Stops at the plain body: this class adds no persistent body, no followed inputs and no
  // manifolds to what the base class does.
  return KyrGMBaseInfra::RunTopOperator(op, result, context, takeLiveResult, passErrorsOn);
}

// Runs an operator that works on persistent bodies itself. Its implementation object delivers the
// finished persistent body, so no journal is read here to build one, although a journal must exist
// for the run to start.
long KyrPersistentCellInfra::RunSameInfraOperator(KyrPersistentOperator* op,
                                                  KyrPersistentBody*& result,
                                                  KyrtfoPersistentContext* context,
                                                  bool rethrow) {
  result = nullptr;
  long status = 0;
  TFOTraceBeforeRun(op, nullptr, nullptr);
  if (op) KyrAppPerfTrackerUtilities::StartTopOperator(op);
  KyrPersistentExtTopOperator* ext = op ? op->GetPersistentOperatorImpl() : nullptr;
  if (!op || !op->GetJournal() || !ext) {
    status = kFail;
  } else {
    if (context) {
      // The operator must know the mode and its parent context before Run, since they are meant
      // for the run itself.
      op->SetBestResultMode(context->GetBestResultMode());
      op->SetParentContext(context);
    }
    try {
      if (context) context->GetInterruptionRequested(1);
      op->Run();
      result = ext->GetResultPersistentBody();
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      if (IsInterruption(error)) {
        // An interrupted operator may already have a usable result. If it has one, the status is 0
        // and the caller receives that body; without one it is a failure.
        result = ext->GetResultPersistentBody();
        status = result ? 0 : kFail;
        if (rethrow) {
          // The throw skips the common transfer after the try block, so from this level on the
          // interruption is handed to the context here. At lower levels the error passes on
          // without that transfer.
          if (LevelOf(GetSoftwareConfiguration(), "TransfertInterrupt") >=
              KyrOrxVersionLevel_GMTessform_Aster_02)
            op->TransfertInterruptionToOtherContext(context);
          KyrAppPerfTrackerUtilities::EndAgent(kFail);
          TFOTraceAfterRun(op, 0, nullptr, nullptr, nullptr);
          throw;
        }
      } else {
        // Any other error is a plain failure, and `result` stays null because the assignment after
        // Run was not reached.
        status = kFail;
        if (rethrow) {
          // The end is traced as a failure here too, so that the trace's depth stays paired.
          KyrAppPerfTrackerUtilities::EndAgent(kFail);
          TFOTraceAfterRun(op, 0, nullptr, nullptr, nullptr);
          throw;
        }
      }
      error.Flush();
    }
  }
  // Reached on success as well as after a discarded error, so an interruption noted by the
  // operator gets to the caller's context even when a result was kept and the status is 0.
  if (op) op->TransfertInterruptionToOtherContext(context);
  TFOTraceAfterRun(op, status == 0 ? 1 : 0, nullptr, nullptr, nullptr);
  if (op) KyrAppPerfTrackerUtilities::EndAgent(status);
  return status;
}
