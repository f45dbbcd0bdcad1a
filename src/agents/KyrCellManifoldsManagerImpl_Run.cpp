// The runs of the cell-manifolds manager: the make-live run that creates the live body of the
// output body and runs the agents over it, and the group run on an output body that is already
// live.

#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "KyrAPTracker.h"
#include "KyrAppPerfTrackerUtilities.h"
#include "KyrBody.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupSplitterSCrt.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGMLivePatternChecker.h"
#include "KyrLiveBodyChecker.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReturnManager.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopRibObject.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrGMSplitterSwitches.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);
// Trace operator 57 of the face-editing trace: "CMManagerOpe".
constexpr int kTraceOperator = 57;
constexpr int kSynthesisDumpProject = 6;
constexpr int kProtoCartonProject = 66;

void Trace(int level, const std::string& text) { TFOTraceLevelN(level, kTraceOperator, text.c_str()); }

// The performance tracker's sections of a run (timed only while the tracker is active): the
// run's own, and inside it the one before the agents. Whatever is still open when the run ends
// early, by a status or an error, closes as failed.
class RunSections {
 public:
  explicit RunSections(const char* run) {
    KyrPGMAPTStart(run);
    KyrPGMAPTStart("BeforeAgent");
  }
  ~RunSections() { End(false); }
  RunSections(const RunSections&) = delete;
  RunSections& operator=(const RunSections&) = delete;

  /// The agents start: the section before them closes as successful.
  void AgentsStart() {
    if (!beforeAgent_) return;
    beforeAgent_ = false;
    KyrPGMAPTEnd(1);
  }
  /// Closes what is still open: the section before the agents as failed, the run's as `ok`
  /// (failed when the agents never started).
  void End(bool ok) {
    if (ended_) return;
    ended_ = true;
    if (beforeAgent_) {
      beforeAgent_ = false;
      KyrPGMAPTEnd(0);
      ok = false;
    }
    KyrPGMAPTEnd(ok ? 1 : 0);
  }

 private:
  bool beforeAgent_ = true;
  bool ended_ = false;
};

int TagOf(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}

bool ProjectOn(int project) {
  return GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(project));
}

// The debug switch `name` equals `value`, when debugging is available.
bool DebugSwitchIs(const char* name, const char* value) {
  if (!KyrOrxDebugAvailable()) return false;
  const char* text = KyrMathDebug::_stringGetEnv(name);
  return text && std::strcmp(text, value) == 0;
}

// Whether the live body holds a group of the pattern layer, the only groups the pattern check
// reads.
bool HasPatternGroups(KyrLiveBody* live) {
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  if (!live || !layer) return false;
  KyrListPtrKyrCellManifoldGroup groups;
  live->GetCellManifoldGroups(layer, groups);
  return groups.Size() > 0;
}

// The end of a run's agent context. The agents stay with the manager after the run, and so do
// the specific managers of a group carrier, which were handed the carrier's context: none of
// them keeps pointing at the deleted context, so that a question asked of them after the run
// is answered as without context.
void DeleteAgentContext(const KyrListPtrKyrDeclarativeManifoldAgent& agents,
                        KyrDMAgentContext* context) {
  if (!context) return;
  for (int i = 1; i <= agents.Size(); ++i) {
    KyrDeclarativeManifoldAgent* agent = agents[i];
    if (!agent) continue;
    if (agent->GetAgentContext() == context) agent->SetAgentContext(nullptr);
    if (KyrCellManifoldGroupCarrier* carrier = agent->GetAsCellManifoldGroupCarrier()) {
      const KyrListPtrOf<KyrCellManifoldSpecificGroupCarrierManager>& managers =
          carrier->GetSpecificManagers();
      for (int m = 1; m <= managers.Size(); ++m)
        if (managers[m]) managers[m]->ForgetAgentContext(context);
    }
  }
  delete context;
}

// The end of a run once its context is made: `prepare` adds what the agents need (false when
// it could not), then `run` runs the agents. A preparation that fails or throws deletes the
// context first; the section before the agents closes as they start.
template <class Prepare, class Run>
long PrepareAndRunAgents(RunSections& sections,
                         const KyrListPtrKyrDeclarativeManifoldAgent& agents,
                         KyrDMAgentContext* context, Prepare prepare, Run run) {
  try {
    if (!prepare()) {
      DeleteAgentContext(agents, context);
      return kFail;
    }
  } catch (...) {
    DeleteAgentContext(agents, context);
    throw;
  }
  sections.AgentsStart();
  const long code = run();
  sections.End(code == 0);
  return code;
}
}  // namespace

void KyrCellManifoldsManagerImpl::TraceInputs() const {
  KyrOrxOutput* out = GetTFOTraceOuput(4, kTraceOperator);
  if (!out) return;
  *out << "Input Bodies : ";
  bool first = true;
  for (int i = 1; i <= copyInputs_.Size(); ++i) {
    *out << (first ? "" : ", ") << " Copy InputBody :"
         << TagOf(copyInputs_[i]);
    first = false;
  }
  for (int i = 1; i <= noCopyInputs_.Size(); ++i) {
    *out << (first ? "" : ", ") << " NoCopy InputBody :"
         << TagOf(noCopyInputs_[i]);
    first = false;
  }
  *out << "\n" << "Output Body : " << TagOf(outputBody_) << "\n";
  if (!operatorJournal_) {
    *out << "TopOpJournal is NULL." << "\n";
  } else if (operatorJournal_->GetNumberOfChildren() == 0) {
    *out << "TopOpJournal is empty." << "\n";
  } else {
    *out << "Dump of TopOpJournal :" << "\n";
    operatorJournal_->Dump(*out);
    *out << "End of dump of TopOpJournal." << "\n";
  }
}

long KyrCellManifoldsManagerImpl::CheckBodiesForRun(bool groupRun) {
  const char* refusal = nullptr;
  if (!outputBody_) {
    refusal = "Output Body is NULL !";
  } else if (!groupRun && KyrLiveBody::GetLiveBody(outputBody_)) {
    refusal = "Output Body is already Live !";
  } else if (groupRun && !KyrLiveBody::GetLiveBody(outputBody_)) {
    refusal = "Output Body isn't already Live !";
  } else if (HasInputBody() && !HasInputLiveBody()) {
    refusal = "None of the input bodies are Live !";
  }
  if (!refusal) return 0;
  Trace(1, std::string(refusal) + "\n");
  return 1;
}

void KyrCellManifoldsManagerImpl::AddSplitterAgentIfNeeded() {
  if (GetSplitterRemoveSPDSHM()) return;
  if (!splitterMode_ && !GetSplitterEnhancementForCarton()) return;
  if (!(ProjectOn(kProtoCartonProject) || application_ == 9)) return;
  // A refusal is ignored.
  AddOrDestroy(new KyrCellManifoldGroupSplitterSCrt(contextualSplitterMode_));
}

// What both runs do before their own set-up: the inputs traced, the bodies checked, the domains
// analysed, the agent context created and the splitter agent added when its rules ask for it.
long KyrCellManifoldsManagerImpl::StartRun(bool groupRun, KyrDMAgentContext*& context) {
  context = nullptr;
  if (inputDataCarrier_ && inputDataCarrier_->GetForbidDMCreationFromDatumManifoldCarrier())
    ForbidDMCreationFromDatumManifoldCarrier();
  TraceInputs();
  if (CheckBodiesForRun(groupRun) != 0) return 1;
  if (AnalyseDomains() != 0) {
    Trace(1, "Internal Error !\n");
    return kFail;
  }
  context = CreateAgentContext();
  if (!context) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  try {
    AddSplitterAgentIfNeeded();
  } catch (...) {
    DeleteAgentContext(agents_, context);
    context = nullptr;
    throw;
  }
  return 0;
}

long KyrCellManifoldsManagerImpl::CreateImageManifolds(KyrOrxJournalList* journal,
                                                       bool skipLiveBodyCheck) {
  RunSections sections("CreateManifolds");
  InitAllAgentsWithContexts();
  KyrDMAgentContext* context = nullptr;
  if (const long refused = StartRun(false, context)) return refused;
  return PrepareAndRunAgents(
      sections, agents_, context,
      [&] {
        if (CreateMandatoryAgents(journal, context) != kFail && CreateLiveBodyWithDRepOptions())
          return true;
        Trace(1, "Internal Error !\n");
        return false;
      },
      [&] { return RunAgentsOnLiveBody(journal, skipLiveBodyCheck, context); });
}

long KyrCellManifoldsManagerImpl::RunAgentsOnLiveBody(KyrOrxJournalList* journal,
                                                      bool skipLiveBodyCheck,
                                                      KyrDMAgentContext* context) {
  long code = 0;
  // A platform error that ends the run reaches the caller through it.
  KyrReturnManager returnManager;
  KyrSoftwareConfiguration* configuration = GetConfig();
  const int generalLevel = configuration ? configuration->GetOrxLevel("") : 0;
  const bool sharedContainer = !DebugSwitchIs("KyrBuildExtrusionPrimitiveSets_Shared", "No");
  const KyrListPtrKyrDeclarativeManifoldAgent snapshot(agents_);
  KyrDeclarativeManifoldAgent* datumCreator = FindAgent(
      [](KyrDeclarativeManifoldAgent* a) { return a->GetAsDatumManifoldCreator() != nullptr; });
  if (generalLevel >= KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter)
    for (int i = 1; i <= snapshot.Size(); ++i)
      if (snapshot[i]) AttachRibbonSeedsSharedSorterIfNeeded(snapshot[i]);

  const int n = snapshot.Size();
  for (int i = 1; i <= n; ++i) {
    if (code != 0 && !brepToDRepMode_) break;
    KyrDeclarativeManifoldAgent* agent = snapshot[i];
    if (agent && agent->GetAsChamferRecognizer() && DebugSwitchIs("KyrDeclMF_NoChmfer", "Yes"))
      continue;
    KyrOrxProgressBar* child = nullptr;
    if (agent) {
      bool tracked = false;
      try {
        agent->SetAgentContext(context);
        if (sharedContainer) AttachCommonExtPrimContainerIfNeeded(agent);
        if (progressBar_) {
          child = new KyrOrxProgressBar(progressBar_, (i - 1) * 100.0 / n, i * 100.0 / n);
          agent->SetProgressBar(child);
        }
        KyrAppPerfTrackerUtilities::StartAgent(agent);
        tracked = true;
        const long agentCode = agent->CreateImageManifolds();
        tracked = false;
        KyrAppPerfTrackerUtilities::EndAgent(agentCode);
        const bool failed = KyrFailed(agentCode) && !agent->IsAllowedToFail();
        if (failed) code = kFail;
        // Cell manifolds made without declarative parent go to the datum creator.
        if (!failed && datumCreator && agent != datumCreator &&
            !agent->GetAsAdvancedManifoldCarrier()) {
          KyrListPtrKyrCellManifold created;
          agent->GetCreatedCellManifold(created);
          KyrListPtrKyrCellManifold orphans;
          for (int k = 1; k <= created.Size(); ++k)
            if (created[k] && !created[k]->GetDeclarativeManifold()) orphans.Append(created[k]);
          if (orphans.Size() > 0) datumCreator->AddCreatedCellManifold(orphans);
        }
      } catch (const KyrError& error) {
        code = kFail;
        // The tracker's step of an agent that raised closes as failed.
        if (tracked) KyrAppPerfTrackerUtilities::EndAgent(kFail);
        if (child) agent->SetProgressBar(nullptr);
        delete child;
        child = nullptr;
        // A member still owed is never taken for a failure of the agent.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          DeleteAgentContext(agents_, context);
          throw;
        }
        // The filter flushes the copy it is handed (and forgets it) or leaves it.
        std::unique_ptr<KyrError> copy(error.Clone());
        KyrError* kept = copy.get();
        if (!KyrTopRibObject::FilteredFlush(kept)) {
          DeleteAgentContext(agents_, context);
          returnManager.SetError(error);
        }
      }
      // The error that the filter left goes to the caller: the run ends here.
      if (returnManager.HasError()) return returnManager.Return(kFail);
      if (child) {
        agent->SetProgressBar(nullptr);
        delete child;
      }
    }
    if (progressBar_) {
      try {
        progressBar_->SetProgress(i * 100.0 / n, 100.0, 0, nullptr);
      } catch (const KyrError& error) {
        DeleteAgentContext(agents_, context);
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        returnManager.SetError(error);
      }
      if (returnManager.HasError()) return returnManager.Return(kFail);
    }
  }

  KyrLiveBody* live = outputBody_ ? KyrLiveBody::GetLiveBody(outputBody_) : nullptr;
  bool handOver = true;
  if (KyrFailed(code)) {
    if (brepToDRepMode_) {
      code = 0;
    } else {
      if (auto* impl = dynamic_cast<KyrLiveBodyOrx*>(live)) impl->RemoveLiveBody();
      live = nullptr;
      Trace(1, "A KyrDeclarativeManifoldAgent failed !\n");
      handOver = false;
    }
  }
  if (handOver && journal && code == 0) {
    cellManifoldJournal_.Tass();
    if (forceCreationOrders_) {
      std::vector<KyrOrxJournalItem*> items;
      cellManifoldJournal_.CollectItems(items, true);
      for (KyrOrxJournalItem* item : items) item->ChangeType(21);
    }
    journal->InsertJournal(cellManifoldJournal_.Duplicate());
  }
  return FinishRun(skipLiveBodyCheck, code, context, false);
}

// Steps after the hand-over of the journal, shared by both runs: the journal's trace, the
// not-up-to-date bookkeeping, the live-body check, the synthesis dump, the end of the context
// and, for the make-live run, the pattern check.
long KyrCellManifoldsManagerImpl::FinishRun(bool skipLiveBodyCheck, long code,
                                            KyrDMAgentContext* context, bool groupRun) {
  if (KyrOrxOutput* out = GetTFOTraceOuput(4, kTraceOperator)) {
    *out << "Dump of _CellManifoldJournal :" << "\n";
    cellManifoldJournal_.Dump(*out);
    *out << "End of dump of _CellManifoldJournal." << "\n";
  }
  ManageNotUpToDateDeclarativeManifolds();
  KyrLiveBody* live = outputBody_ ? KyrLiveBody::GetLiveBody(outputBody_) : nullptr;
  KyrLiveBodyChecker checker(GetConfig(), GetDRepBehavior());
  // The live body is checked once: for the trace's beep, which sounds on any failed check, and
  // for the run's code, which a failed check fails unless the caller skips it.
  const bool beep = GetTFOTraceBeep() != 0;
  const bool failsTheRun = code == 0 && !skipLiveBodyCheck;
  if (live && (beep || failsTheRun) && checker.CheckLiveBody(live, false) != 0) {
    if (beep) TFOTraceBeep();
    if (failsTheRun) code = kFail;
  }
  if (ProjectOn(kSynthesisDumpProject) && live)
    if (auto* impl = dynamic_cast<KyrLiveBodyOrx*>(live)) impl->SynthesisDump(KyrOrxOutput::GetOut());
  DeleteAgentContext(agents_, context);
  if (!groupRun && code == 0 && !GetAsPersistentCellsBasedCellManifoldsManagerImpl() &&
      HasPatternGroups(live)) {
    KyrGMLivePatternChecker patterns(live, GetConfig());
    patterns.SetIsLastRun(true);
    patterns.SetIsCalledByLiveOperator(false);
    if (GetLiveInfra()) patterns.SetWarningReport(GetLiveInfra(), nullptr);
    try {
      if (patterns.Run() != 0) code = kFail;
    } catch (KyrTopOpInError&) {
      throw;
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      code = kFail;
    }
  }
  return code;
}

long KyrCellManifoldsManagerImpl::CreateImageManifoldGroups(KyrOrxJournalList* journal,
                                                            bool skipLiveBodyCheck) {
  RunSections sections("CreateImageManifoldGroups");
  if (journal) cellManifoldJournal_.InsertJournal(journal->Duplicate());
  KyrDMAgentContext* context = nullptr;
  if (const long refused = StartRun(true, context)) return refused;
  return PrepareAndRunAgents(
      sections, agents_, context,
      [&] {
        return AddManifoldGroupCarrier() == 0 &&
               (GetCellManifoldGroupCarrier() || AddCellManifoldGroupCarrier() == 0);
      },
      [&] { return RunGroupAgents(journal, skipLiveBodyCheck, context); });
}

long KyrCellManifoldsManagerImpl::RunGroupAgents(KyrOrxJournalList* journal,
                                                 bool skipLiveBodyCheck,
                                                 KyrDMAgentContext* context) {
  long code = 0;
  std::exception_ptr owed;  // the error of a member not built yet, once the run is closed
  const bool sharedContainer = !DebugSwitchIs("KyrBuildExtrusionPrimitiveSets_Shared", "No");
  const KyrListPtrKyrDeclarativeManifoldAgent snapshot(agents_);
  const int n = snapshot.Size();
  for (int i = 1; i <= n; ++i) {
    if (code != 0 && !brepToDRepMode_) break;
    KyrDeclarativeManifoldAgent* agent = snapshot[i];
    if (agent && agent->GetAsChamferRecognizer() && DebugSwitchIs("KyrDeclMF_NoChmfer", "Yes"))
      continue;
    if (agent) {
      try {
        agent->SetCellManifoldJournal(journal);
        agent->SetAgentContext(context);
        if (sharedContainer) AttachCommonExtPrimContainerIfNeeded(agent);
        if (KyrFailed(agent->CreateImageManifolds()) && !agent->IsAllowedToFail()) code = kFail;
      } catch (const KyrError& error) {
        code = kFail;
        // A member not built yet ends the run as a failure would, and then goes on.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          owed = std::current_exception();
          break;
        }
        KyrError flushed(error);
        flushed.Flush();
      }
    }
    if (progressBar_) progressBar_->SetProgress(i * 100.0 / n, 100.0, 0, nullptr);
  }
  if (KyrFailed(code)) {
    if (brepToDRepMode_) {
      code = 0;
    } else {
      KyrLiveBody* live = outputBody_ ? KyrLiveBody::GetLiveBody(outputBody_) : nullptr;
      if (auto* impl = dynamic_cast<KyrLiveBodyOrx*>(live)) impl->RemoveLiveBody();
      Trace(1, "A KyrDeclarativeManifoldAgent failed !\n");
    }
  }
  if (journal && code == 0) {
    cellManifoldJournal_.Tass();
    journal->InsertJournal(cellManifoldJournal_.Duplicate());
  }
  const long finished = FinishRun(skipLiveBodyCheck, code, context, true);
  if (owed) std::rethrow_exception(owed);
  return finished;
}

int KyrCellManifoldsManagerImpl::RunAdvancedOperator() {
  const long code = localGroupMode_ ? CreateImageManifoldGroups(localJournal_, localNoLiveBodyChecker_)
                                    : CreateImageManifolds(localJournal_, localNoLiveBodyChecker_);
  SetResult(outputBody_);
  return code == kFail ? 1 : 0;
}

int KyrCellManifoldsManagerImpl::RunOperator() { return RunAdvancedOperator(); }
