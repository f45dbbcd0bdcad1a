// Live results of a topological operator: the declarative agents the caller adds, the
// cell-manifold manager that makes the result live, and the two forms of the live result (the
// operator's journal of cells turned into a journal of cell manifolds, or a journal of cell
// manifolds given by the caller).

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyChecker.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTopOperator.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);
// The face-editing trace channel of the live results.
constexpr int kTraceChannel = 18;
// An operator of this identifier does not read its input bodies.
const char* const kCloseOperatorId = "CloseOperator";
// The version level that gives the local journal the operator's configuration.
const char* const kLiveResultLevel = "KyrTopOperator::GetLiveResult";

void Trace(const char* text) { TFOTraceLevelN(1, kTraceChannel, text); }

// The recognizers every live result gets when no extension chooses the agents (the fillet
// recognizer's class is not in the library yet).
KyrDeclarativeManifoldAgent* CreateFilletRecognizer() { return KyrCreateFilletRecognizer(); }
KyrDeclarativeManifoldAgent* CreateCanonicRecognizer() { return KyrCreateCanonicRecognizer(); }

// The persistent tag of the implementation of `body` (0 when it has none).
int PersistentTagOf(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// Whether an active item of `journal` names a cell among its first or last objects.
bool ReportsAboutCells(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items, false);
  for (KyrOrxJournalItem* item : items) {
    for (const KyrListPtrKyrIOrxObject* objects : {&item->GetFirstObjs(), &item->GetLastObjs()})
      for (int i = 1; i <= objects->Size(); ++i)
        if (dynamic_cast<KyrCell*>((*objects)[i])) return true;
  }
  return false;
}

// Every report of `journal` removed and released.
void RemoveAllReports(KyrOrxJournalList& journal) {
  while (KyrOrxJournal* last = journal.Last()) journal.RemoveReport(last);
}

// Appends to `journal` a copy of `source` as a nested journal.
void DuplicateInto(const KyrOrxJournalList& source, KyrOrxJournalList& journal) {
  journal.InsertJournal(source.Duplicate());
}
}  // namespace

// ---- the caller's agents -------------------------------------------------------------------

long KyrTopOperator::AppendDeclarativeManifoldAgent(KyrDeclarativeManifoldAgent*& agent) {
  if (!agent) return kFail;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int priority = agent->GetPriorityWithConfig(configuration);
  const bool allowsSame = agent->AllowSamePriorityAgent();
  if (!addedAgents_) {
    addedAgents_ = new KyrListPtrKyrDeclarativeManifoldAgent();
  } else {
    for (int i = 1; i <= addedAgents_->Size(); ++i) {
      KyrDeclarativeManifoldAgent* added = (*addedAgents_)[i];
      if (!added || added->GetPriorityWithConfig(configuration) != priority) continue;
      if (!allowsSame || !added->AllowSamePriorityAgent()) return kFail;
    }
  }
  addedAgents_->Append(agent);
  agent = nullptr;
  return 0;
}

void KyrTopOperator::GetAddedAgents(KyrListPtrKyrDeclarativeManifoldAgent& agents) const {
  agents.RemoveAll();
  if (addedAgents_) agents.Append(*addedAgents_);
}

// ---- the manager ---------------------------------------------------------------------------

void KyrExtTopOperator::AddDeclarativeManifoldAgents(KyrCellManifoldsManager* manager,
                                                     const KyrListPtrKyrBody&,
                                                     const KyrListPtrKyrBody&, KyrBody*,
                                                     KyrOrxJournalList*) {
  if (!manager) return;
  for (KyrDeclarativeManifoldAgent* (*create)() : {&CreateFilletRecognizer,
                                                   &CreateCanonicRecognizer}) {
    KyrDeclarativeManifoldAgent* agent = create();
    if (!agent) return;
    if (manager->AddAgent(agent) == kFail) {
      if (agent) agent->Release();
      return;
    }
  }
}

KyrCellManifoldsManager* KyrTopOperator::CreateCellManifoldsManager(
    const KyrListPtrKyrBody& copyBodies, const KyrListPtrKyrBody& noCopyBodies, KyrBody* result,
    KyrOrxJournalList* journal) {
  if (journal) journal->Tass();
  // Held until it is handed to the caller: an agent's error must not leak it.
  std::unique_ptr<KyrCellManifoldsManager> manager(new KyrCellManifoldsManager(
      GetFactory(), GetSoftwareConfiguration(), copyBodies, noCopyBodies, result, journal));
  if (!manager) return nullptr;
  if (KyrExtTopOperator* ext = GetTopExtensible(false)) {
    ext->AddDeclarativeManifoldAgents(manager.get(), copyBodies, noCopyBodies, result, journal);
    return manager.release();
  }
  for (KyrDeclarativeManifoldAgent* (*create)() : {&CreateFilletRecognizer,
                                                   &CreateCanonicRecognizer}) {
    KyrDeclarativeManifoldAgent* agent = create();
    if (!agent) {
      KyrOrxnull("KyrTopOperator_Live", __LINE__);
      return nullptr;
    }
    if (manager->AddAgent(agent) == kFail) {
      if (agent) agent->Release();
      return nullptr;
    }
  }
  return manager.release();
}

void KyrTopOperator::CreateManifolds(const KyrListPtrKyrBody& inputs, KyrBody* result,
                                     KyrOrxJournalList* cellJournal,
                                     KyrOrxJournalList* manifoldJournal) {
  if (!GetFactory()) {
    KyrOrxnull("KyrTopOperator_Live", __LINE__);
    return;
  }
  std::unique_ptr<KyrCellManifoldsManager> manager(
      CreateCellManifoldsManager(inputs, KyrListPtrKyrBody(), result, cellJournal));
  if (!manager) {
    KyrOrxnull("KyrTopOperator_Live", __LINE__);
    return;
  }
  manager->CreateImageManifolds(manifoldJournal);
}

// ---- the live result -----------------------------------------------------------------------

namespace {
// The input bodies of `op` into `copyBodies` and `noCopyBodies` (none for the close operator);
// `inputs` holds both, copy inputs first. The missing inputs are traced by the caller, once the
// result and the journal have been found usable.
void ReadLiveInputs(KyrTopOperator& op, KyrListPtrKyrBody& copyBodies,
                    KyrListPtrKyrBody& noCopyBodies, KyrListPtrKyrBody& inputs) {
  const char* id = op.GetOperatorId();
  if (!id || std::strcmp(id, kCloseOperatorId) != 0) op.ReadInputBodies(copyBodies, noCopyBodies);
  inputs.Append(copyBodies);
  inputs.Append(noCopyBodies);
}

void TraceWhenNoInput(const KyrListPtrKyrBody& inputs) {
  if (inputs.Size() == 0) Trace("WARNING : KyrTopOperator returns no input bodies");
}

// A journal for the live result: on the operator's configuration from the level of
// "KyrTopOperator::GetLiveResult" that deploys configurations on.
std::unique_ptr<KyrOrxJournalList> MakeLocalJournal(KyrSoftwareConfiguration* configuration) {
  const bool withConfiguration =
      configuration && configuration->GetOrxLevel(kLiveResultLevel) >=
                           KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4;
  return std::make_unique<KyrOrxJournalList>(withConfiguration ? configuration : nullptr);
}

// Gives `manager` a clone of each of `added` in order, then lets it make the result live into
// `manifoldJournal`. A clone the manager refuses is released and ends the call with 0x80004005
// and `refused` set; otherwise the manager's answer.
long AddAgentsAndRun(KyrCellManifoldsManager& manager,
                     const KyrListPtrKyrDeclarativeManifoldAgent* added,
                     KyrOrxJournalList* manifoldJournal, bool inputsNotValid, bool& refused) {
  refused = false;
  for (int i = 1; added && i <= added->Size(); ++i) {
    KyrDeclarativeManifoldAgent* clone = (*added)[i] ? (*added)[i]->Clone() : nullptr;
    if (!clone) {
      KyrOrxnull("KyrTopOperator_Live", __LINE__);
      continue;
    }
    if (manager.AddAgent(clone) == kFail) {
      if (clone) clone->Release();
      refused = true;
      return kFail;
    }
  }
  return manager.CreateImageManifolds(manifoldJournal, inputsNotValid);
}

// Runs `manager` (null when it could not be made) with the agents `added` into
// `manifoldJournal`, then deletes it. Answers whether `result` came out live; each failure is
// traced.
bool MadeLive(std::unique_ptr<KyrCellManifoldsManager> manager,
              const KyrListPtrKyrDeclarativeManifoldAgent* added,
              KyrOrxJournalList* manifoldJournal, bool inputsNotValid, KyrBody* result) {
  if (!manager) {
    Trace("CellManifoldsManager cannot be created.");
    return false;
  }
  bool refused = false;
  const long code = AddAgentsAndRun(*manager, added, manifoldJournal, inputsNotValid, refused);
  manager.reset();
  if (refused) {
    Trace("Add UserAgent to CellManifoldsManager failed.");
    return false;
  }
  if (code != 0 || !KyrLiveBody::GetLiveBody(result)) {
    Trace("CellManifoldsManager failed.");
    return false;
  }
  return true;
}
}  // namespace

KyrBody* KyrTopOperator::GetLiveResult() {
  KyrListPtrKyrBody copyBodies, noCopyBodies, inputs;
  ReadLiveInputs(*this, copyBodies, noCopyBodies, inputs);

  KyrBody* result = GetResult();
  if (!result) {
    Trace("WARNING : GetResult() return NULL");
    return nullptr;
  }
  KyrOrxJournalList* journal = GetJournal();
  if (!journal) {
    Trace("KyrTopOperator journal is null.");
    return nullptr;
  }
  journal->Tass();
  if (!journalEmpty_) {
    Trace("KyrTopOperator journal is not empty.");
    return nullptr;
  }
  bool conversion = false;
  if (KyrLiveBody::GetLiveBody(result)) {
    if (!ReportsAboutCells(*journal)) return result;
    conversion = true;
  }
  TraceWhenNoInput(inputs);

  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrExtTopOperator* ext = GetTopExtensible(false);
  KyrLiveBodyChecker checker(configuration, ext ? ext->GetDRepBehavior() : nullptr);
  bool inputsNotValid = false;
  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrBody* input = inputs[i];
    if (!input) KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrTopOperator_Live", 226));
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(input);
    if (!live) {
      KyrOrxOutput::GetOut() << "InputBody #" << PersistentTagOf(input) << " is NOT live.";
      Trace("One input body is not live.");
      return nullptr;
    }
    if (checker.CheckLiveBody(live, false) != 0) {
      KyrOrxOutput::GetOut() << "Warning : Input LiveBody " << PersistentTagOf(input)
                             << " is not valid ! " << "\n";
      inputsNotValid = true;
    }
  }

  std::unique_ptr<KyrOrxJournalList> local = MakeLocalJournal(configuration);
  if (!conversion) {
    std::unique_ptr<KyrCellManifoldsManager> manager(
        CreateCellManifoldsManager(copyBodies, noCopyBodies, result, journal));
    if (manager && ext) ext->TransfertContextAndApplication(manager.get());
    if (!MadeLive(std::move(manager), addedAgents_, local.get(), inputsNotValid, result))
      return nullptr;
  } else {
    Trace("WARNING : LiveBody but Cell Journal");
    KyrListPtrKyrBody outputs;
    outputs.Append(result);
    if (KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
            configuration, journal, local.get(), inputs, outputs) != 0) {
      Trace("Journal of CellManifold cannot be created.");
      return nullptr;
    }
    local->Tass();
  }

  RemoveAllReports(*journal);
  DuplicateInto(*local, *journal);
  if (ReportsAboutCells(*journal)) {
    Trace("Conversion failed : Journal contains cells");
    return nullptr;
  }
  return result;
}

KyrBody* KyrTopOperator::GetLiveResult(KyrOrxJournalList* manifoldJournal) {
  if (!manifoldJournal) {
    Trace("KyrTopOperator::GetLiveResult(KyrOrxJournalList* ioManifoldBasedJournal), "
          "ioManifoldBasedJournal cannot be NULL.");
    return nullptr;
  }
  KyrOrxJournalList* journal = GetJournal();
  if (!journal) {
    Trace("KyrTopOperator journal is null.");
    return nullptr;
  }
  if (!journalEmpty_) {
    Trace("KyrTopOperator journal is not empty.");
    return nullptr;
  }
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  std::unique_ptr<KyrOrxJournalList> local = MakeLocalJournal(configuration);
  KyrOrxJournalList* resultJournal = local.get();
  KyrBody* result = GetResult(resultJournal);
  local->Tass();
  if (!result) {
    Trace("WARNING : GetResult() return NULL");
    return nullptr;
  }
  if (KyrLiveBody::GetLiveBody(result)) {
    DuplicateInto(*journal, *manifoldJournal);
    return result;
  }

  KyrListPtrKyrBody copyBodies, noCopyBodies, inputs;
  ReadLiveInputs(*this, copyBodies, noCopyBodies, inputs);
  TraceWhenNoInput(inputs);
  KyrExtTopOperator* ext = GetTopExtensible(false);
  KyrLiveBodyChecker checker(configuration, ext ? ext->GetDRepBehavior() : nullptr);
  bool inputsNotValid = false;
  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrBody* input = inputs[i];
    if (!input) continue;
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(input);
    if (!live) {
      Trace("One input body is not live.");
      return nullptr;
    }
    if (checker.CheckLiveBody(live, false) != 0) {
      KyrOrxOutput::GetOut() << "Warning : Input Live Bodies are not valid !" << "\n";
      inputsNotValid = true;
    }
  }

  std::unique_ptr<KyrCellManifoldsManager> manager(
      CreateCellManifoldsManager(copyBodies, noCopyBodies, result, local.get()));
  if (manager && ext) ext->TransfertContextAndApplication(manager.get());
  if (!MadeLive(std::move(manager), addedAgents_, manifoldJournal, inputsNotValid, result))
    return nullptr;
  journal->Dump(KyrOrxOutput::GetOut());
  return result;
}
