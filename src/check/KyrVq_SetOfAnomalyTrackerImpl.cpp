// The anomaly tracker: the input check before an operator's run, the completion of its results
// after the run, the classification of each result anomaly, the reset between operators and
// the debugging outputs.

#include "KyrVq_SetOfAnomalyTrackerImpl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObjectName.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxDebug.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopMultiResult.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqStartUpSwitches.h"
#include "KyrVqTopology.h"
#include "KyrVq_Anomaly.h"
#include "KyrVq_CHECKUP.h"

namespace {

// The cast is needed because 0x80004005 does not fit a signed 32-bit int; the constant comes out
// negative (-2147467259), while success is 0.
constexpr int kFailure = static_cast<int>(0x80004005);
constexpr unsigned kTopology = 0x8000002;
constexpr unsigned kBody = 0x8000004;

// The level is read once and kept for the life of the process, so a later change of the switch has
// no effect. The code tests it at levels 1, 2 and 4: level 1 skips some completions in Run, level
// 2 allows CheckInput to do without its check-up and narrows CleanInputAnomalies, and level 4
// skips further completions.
int OptimLevel() {
  static KyrReadOnce<int> levelOnce;
  const int level =
      levelOnce.Get([] { return KyrVqStartUpSwitches::Integer("KyrVq_SetOfAnomalyManagerOptim"); });
  return level;
}

int RemovedLevel() {
  static KyrReadOnce<int> levelOnce;
  const int level = levelOnce.Get(
      [] { return KyrVqStartUpSwitches::Integer("KyrVq_SetOfAnomalyManagerRemoved"); });
  return level;
}

// Initialising this constant calls both readers while the program loads, so the two levels are
// fixed before an operator runs. Without it each would be read at its first use. The value itself
// is not used, hence the attribute.
[[maybe_unused]] const bool sLoaded = (OptimLevel(), RemovedLevel(), true);

// The operator whose inputs and results are saved for debugging, read once.
const std::string& SaveSwitch() {
  static KyrReadOnce<std::string> value;
  return value.Get([] {
    // getenv returns null for an unset variable, and building a std::string from null is
    // undefined, so an empty text stands in. Run takes the empty text as "save nothing".
    const char* text = std::getenv("KyrVq_SetOfAnomalyManagerSave");
    return std::string(text ? text : "");
  });
}

// Gives the topological extension of an operator, or null. With `require`, an operator that has no
// extension yet is asked for one; CheckInput does this, while Run takes only an extension that
// already exists. A dynamic_cast of null is null, so callers have a single pointer to test.
KyrExtTopOperator* ExtensionOf(KyrOrxOperator* op, bool require) {
  if (!op) return nullptr;
  KyrExtGeoOperator* extension = op->GetExtensible();
  if (!extension && require) extension = op->RequireExtensible();
  return dynamic_cast<KyrExtTopOperator*>(extension);
}

bool IsTopologyObject(KyrOrxObject* object) { return object && object->IsATypeOf(kTopology); }

}  // namespace

// ---- Life.

KyrVq_SetOfAnomalyTrackerImpl::KyrVq_SetOfAnomalyTrackerImpl() = default;

KyrVq_SetOfAnomalyTrackerImpl::~KyrVq_SetOfAnomalyTrackerImpl() {
  inputBodies_.RemoveAll();
  results_.RemoveAll();
  journals_.RemoveAll();
  // The parent tables hang from the link table as separate allocations, so they are freed through
  // this call; deleting the link table alone would leave them behind.
  DeleteUpwardLinks();
  delete cellTracker_;
  delete inputTable_;
  delete newTable_;
  delete filter_;
}

KyrVq_SetOfAnomalyTrackerImpl* CreateKyrVq_SetOfAnomalyTracker() {
  return new KyrVq_SetOfAnomalyTrackerImpl;
}

KYR_DEFINE_POOL(KyrVq_SetOfAnomalyTrackerImpl, kyrorxPoolTEMP, 32)

// ---- Simple slots.

void KyrVq_SetOfAnomalyTrackerImpl::SetInputBodies(const KyrListPtrKyrBody& bodies) {
  inputBodies_.Append(bodies);
  inputBodies_.RemoveDuplicates();
}

void KyrVq_SetOfAnomalyTrackerImpl::SetResultBody(KyrIOrxObject* body) {
  results_.Append(body);
  // A flag, not a count: Run adds one journal for a body given this way. One given body per run
  // therefore keeps results and journals the same length, which CreateCellTracker demands.
  resultGiven_ = 1;
}

void KyrVq_SetOfAnomalyTrackerImpl::SetOrxOperator(KyrOrxOperator* op, unsigned char inRun) {
  // A null operator leaves the watched operator and its filter as they are; clearing them is
  // ReInit's work.
  if (!op) return;
  operator_ = op;
  inRun_ = inRun;
  delete filter_;
  filter_ = KyrVq_SetOfAnomalies_DynamicFiltering::KyrCreate_SetOfAnomalies_DynamicFiltering(op);
}

int KyrVq_SetOfAnomalyTrackerImpl::DisableCompleted(unsigned char flag) {
  KyrVq_CHECKUP::DisableCompleted(flag);
  return 0;
}

int KyrVq_SetOfAnomalyTrackerImpl::InsertInputAnomaly(KyrVq_Anomaly* anomaly) {
  if (anomaly && inputTable_) inputTable_->Insert(anomaly);
  return 0;
}

KyrGeoFactory* KyrVq_SetOfAnomalyTrackerImpl::GetFactory() const {
  return operator_ ? operator_->GetFactory() : nullptr;
}

unsigned char KyrVq_SetOfAnomalyTrackerImpl::IsClosedConfig() {
  // The answer is kept until ReInit clears both fields, so a change of configuration during one
  // operator is not seen. The comparison is strict: with a current level of 5, a configuration at
  // 4 is closed and one at 5 is not. Find asks the manager for this state and does not call this
  // method.
  if (closedComputed_) return closedValue_;
  closedComputed_ = 1;
  closedValue_ = 0;
  KyrTopOperator* top = operator_ ? operator_->IsTopological() : nullptr;
  KyrSoftwareConfiguration* configuration = top ? top->GetSoftwareConfiguration() : nullptr;
  if (configuration)
    closedValue_ = configuration->GetOrxLevel(nullptr) < KyrSoftwareConfiguration::GetCurrentLevel();
  return closedValue_;
}

// ---- The input check.

int KyrVq_SetOfAnomalyTrackerImpl::CheckInput() {
  // An existing table means the inputs were already checked for this operator, so a second call
  // fails until ReInit has deleted the table. An operator that is not topological is a success
  // without a table, and Find then skips its whole input search.
  if (inputTable_ || !operator_) return kFailure;
  KyrTopOperator* top = operator_->IsTopological();
  if (!top) return 0;

  // When the manager says the input operators are already checked, no check-up is run: a fresh
  // table is installed and the state goes from 0 straight to 2. The table is installed before the
  // manager is tested, so it is there on the failure return too.
  if (OptimLevel() >= 2 && KyrVq_SetOfAnomalyManager::IsCheckInputOperatorsDone()) {
    inputTable_ = new KyrOrxHashTableOfAnomaly(33);
    if (!KyrVq_SetOfAnomalyManager::IsRegistered() || !KyrVq_SetOfAnomalyManager::GetAnomalyTable())
      return kFailure;
    inputCheck_ = 2;
    inputAnomalies_ = static_cast<unsigned char>(inputTable_->Size() & 0xff);
    cleanerCheck_ = 1;
    operatorCellTracking_ = top->IsCellTrackerEnable();
    return 0;
  }

  KyrExtTopOperator* extension = ExtensionOf(operator_, true);
  KyrTopCheckJournalData* data = extension ? extension->GetTopCheckJournalData(true) : nullptr;
  if (!data) return kFailure;

  std::vector<KyrOrxObject*> objects;
  for (const KyrListPtrKyrBody* list : {&data->copyModeInputBodies, &data->noCopyModeInputBodies}) {
    for (KyrBody* body : *list) {
      KyrVqBody* model = body ? KyrOrxTopologyImpl::GetControlledVqBody(body) : nullptr;
      if (!model) continue;
      KyrListPtrKyrTopology touched;
      model->GetAllTouchedCells(touched);
      // One touched cell in one input body gives up the whole check, with success. No table is
      // made, so Find will not trace into the inputs, and HasTouchedInput tells callers why.
      if (touched.Size() != 0) {
        touchedInput_ = 1;
        return 0;
      }
      objects.push_back(model);
    }
  }
  // Set for a listed entry even when it is null or has no model object, so it records that other
  // inputs were declared, not that something was added to the check.
  bool others = false;
  for (const KyrListPtrKyrIOrxObject* list :
       {&data->copyModeInputObjects, &data->noCopyModeInputObjects, &data->otherInputObjects}) {
    for (KyrIOrxObject* object : *list) {
      others = true;
      if (KyrOrxObject* impl = object ? object->GetImpl() : nullptr) objects.push_back(impl);
    }
  }
  // An object may stand in several of the input lists; keeping its first occurrence hands it to
  // the check-up once and preserves the order of the lists.
  std::vector<KyrOrxObject*> unique;
  for (KyrOrxObject* object : objects)
    if (std::find(unique.begin(), unique.end(), object) == unique.end()) unique.push_back(object);
  // True when other inputs were declared and both body lists are empty. TrackGeneral then reads
  // the operator's journal and leaves the cell tracker alone.
  onlyOtherInputs_ = others && data->copyModeInputBodies.Size() == 0 &&
                     data->noCopyModeInputBodies.Size() == 0;

  // The table must exist before the check-up runs, because InsertInputAnomaly silently drops
  // anomalies while there is none. The inner block ends the check-up's life before the table is
  // counted.
  inputTable_ = new KyrOrxHashTableOfAnomaly(33);
  {
    KyrVq_CHECKUP checkUp("BeforeRun", 0);
    cleanerCheck_ = 0;
    // State 1 lasts as long as the generation, so code that asks IsCheckInput meanwhile can tell
    // an input anomaly from a result anomaly; state 2 means the input check is over.
    inputCheck_ = 1;
    checkUp.Generate(GetFactory(), unique, 0);
    inputCheck_ = 2;
  }
  inputAnomalies_ = static_cast<unsigned char>(inputTable_->Size() & 0xff);
  cleanerCheck_ = 1;
  // Remembers the operator's own setting, since CreateCellTracker may switch tracking on and
  // ReInit has to put this value back.
  operatorCellTracking_ = top->IsCellTrackerEnable();
  return 0;
}

// ---- The completion of the results.

void KyrVq_SetOfAnomalyTrackerImpl::CleanInputAnomalies() {
  if (!inputTable_) return;
  const bool flag = RemovedLevel() >= 1;
  for (int i = 0; i < inputTable_->Size();) {
    KyrVq_Anomaly* anomaly = inputTable_->Get(i);
    // At optimisation level 2 a removed anomaly leaves only if its status is Internal; at other
    // levels being removed is enough. The index stands still after a removal, because another
    // entry may now sit at that position.
    const bool leaves = anomaly->IsRemoved(flag) &&
                        (OptimLevel() != 2 || anomaly->GetStatus() == KyrVq_Anomaly_Internal);
    if (leaves)
      inputTable_->RemoveAt(i);
    else
      ++i;
  }
}

// Works in three phases: gather results and journals in parallel lists, drop the input anomalies
// that are gone, then complete the results one by one. Completion is what leads to Find, so the
// input table must be in its final state before the third phase.
int KyrVq_SetOfAnomalyTrackerImpl::Run() {
  if (!operator_ || !operator_->GetFactory()) return kFailure;
  KyrTopOperator* top = operator_->IsTopological();
  if (!top) return kFailure;
  KyrExtTopOperator* extension = ExtensionOf(operator_, false);
  if (!extension) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  int status = 0;
  journalMode_ = extension->IsJournalComplet() ? 1 : 0;

  // A body given through SetResultBody already stands in the results, so its journal has to go in
  // first. With one given body, entry 1 of both lists belongs to it and the operator's own result
  // becomes entry 2.
  if (resultGiven_) journals_.Append(extension->GetJournalForCellTracker());
  KyrTopMultiResult* multi = top->IsMultiResult();
  KyrExtTopMultiResult* multiExtension = nullptr;
  if (multi) {
    multiExtension = extension->GetMultiResultExtension();
    if (!multiExtension) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
  }
  try {
    if (!multi) {
      // The body kept for the size check is set aside while the result and its journal are
      // fetched, then put back on the normal path and on the throwing one. The rethrow lets the
      // outer handler deal with the error.
      KyrBody* kept = extension->GetBodyForOverModelSizeAdvancedCheck();
      extension->SetBodyForOverModelSizeAdvancedCheck(nullptr);
      try {
        KyrBody* result = top->GetResult();
        KyrOrxJournalList* journal = extension->GetJournalForCellTracker();
        extension->SetBodyForOverModelSizeAdvancedCheck(kept);
        results_.Append(result);
        journals_.Append(journal);
      } catch (...) {
        extension->SetBodyForOverModelSizeAdvancedCheck(kept);
        throw;
      }
    } else {
      // The result cursor is rewound before reading and again afterwards, so the caller finds it
      // at the start. Numbering is from 1: the i-th NextResult goes with report i, which keeps
      // each journal beside its body.
      multi->BeginningResult();
      const int count = multi->GetNumberOfResults();
      for (int i = 1; i <= count; ++i) {
        multi->NextResult();
        results_.Append(multi->GetResult());
        journals_.Append(multiExtension->GetNumReportForCellTracker(i));
      }
      multi->BeginningResult();
    }
  } catch (KyrError& error) {
    // A not-yet-built error goes to the caller untouched. Another KyrError is printed and flushed
    // and turns the status into a failure, but the run goes on: if the third of three results
    // throws in GetResult, the first two are still completed and the method returns failure.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    if (multi) multi->BeginningResult();
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "Throw from GetResult in  KyrVq_SetOfAnomalyTrackerImpl::Run Method : Test ABORTED"
        << "\n";
    error.Flush();
    status = kFailure;
  }

  const char* id = operator_->GetOperatorId();
  // Saving renames the inputs and results and colours the first result, so it changes the live
  // objects; it happens only when the switch equals this operator's identifier exactly.
  if (!SaveSwitch().empty() && id && SaveSwitch() == id) SaveOutputBody();

  // Must come before the completion: Find would otherwise match result anomalies against input
  // anomalies that have been removed.
  CleanInputAnomalies();

  KyrTopData* data = new KyrTopData();
  top->GetTopData(*data);
  cleanerCheck_ = 0;
  resultCheck_ = 1;
  try {
    const int count = results_.Size();
    for (int i = 1; i <= count; ++i) {
      // The tracing reads this field as the result body to search from and refuses to work while
      // it is null, so it is set just for the time of one completion.
      currentResult_ = results_[i];
      KyrIOrxObject* result = currentResult_;
      if (result) {
        KyrOrxObject* impl = result->GetImpl();
        KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
        bool skip = false;
        // Level 0 completes every topological result. From level 1, a result already completed as
        // no longer modifiable is skipped if the input table exists and is empty. From level 4 it
        // is also skipped while no new anomaly is known: with 3 input anomalies and none new,
        // level 1 completes it again and level 4 does not. The new ones may come from an earlier
        // result of this same loop.
        if (OptimLevel() >= 1) {
          if (!topology) {
            skip = true;
          } else if (topology->HasBeenCompletedAsNoMoreModifiable()) {
            if (inputTable_ && inputTable_->Size() == 0) skip = true;
            if (OptimLevel() >= 4 && (!newTable_ || newTable_->Size() == 0)) skip = true;
          }
        }
        if (!skip && topology) topology->Completed(0, id ? id : "", data);
      }
      currentResult_ = nullptr;
    }
  } catch (KyrError&) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "Throw from Completed in  KyrVq_SetOfAnomalyTrackerImpl::Run Method : Completed FAILED"
        << "\n";
    // Puts the fields back as the normal end does, then rethrows: unlike a failing GetResult, a
    // failing completion reaches the caller.
    currentResult_ = nullptr;
    resultGiven_ = 0;
    cleanerCheck_ = 1;
    resultCheck_ = 0;
    delete data;
    throw;
  }
  resultGiven_ = 0;
  cleanerCheck_ = 1;
  resultCheck_ = 0;
  delete data;
  return status;
}

// ---- The classification of a result anomaly.

bool KyrVq_SetOfAnomalyTrackerImpl::IsInsideAnInputBody(KyrVq_Anomaly* anomaly) {
  // A single input body has to hold the master and the objects together; a master in one body and
  // an object in another do not count. One object that is not a topology makes the answer false at
  // once. Listed objects that are bodies are passed over, but a master is tested whatever its
  // type.
  KyrOrxObject* master = anomaly->GetMasterObject();
  if (!IsTopologyObject(master)) return false;
  for (KyrOrxObject* object : anomaly->GetObjects())
    if (!IsTopologyObject(object)) return false;
  for (KyrBody* body : inputBodies_) {
    if (!body) continue;
    auto inside = [&](KyrOrxObject* object) {
      KyrVqTopology* topology = object->CastToKyrVqTopology();
      return topology && topology->IsInside(body, nullptr, 1) != 0;
    };
    bool all = inside(master);
    for (KyrOrxObject* object : anomaly->GetObjects()) {
      if (!all) break;
      if (!object->IsATypeOf(kBody)) all = inside(object);
    }
    if (all) return true;
  }
  return false;
}

// Looks for the anomaly in the inputs first, by exact match and then by tracing, records it in the
// new and manager tables, and last applies the closed configuration and the operator's tolerances.
// `foundInInput` reports the exact match alone, so a traced anomaly returns a position with the
// flag at 0.
int KyrVq_SetOfAnomalyTrackerImpl::Find(KyrVq_Anomaly* anomaly, unsigned char& foundInInput) {
  foundInInput = 0;
  if (!anomaly) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const bool closed = KyrVq_SetOfAnomalyManager::IsClosedConfig();
  int p = -1;
  bool internal = false;

  if (inputTable_ && inputTable_->Size() != 0) {
    p = inputTable_->LocateReturnPos(anomaly);
    foundInInput = p >= 0 ? 1 : 0;
    if (p >= 0 && inputTable_->Get(p)->GetStatus() != KyrVq_Anomaly_Internal) {
      // Exactly in the inputs: the input's status, and its position.
      anomaly->SetStatus(inputTable_->Get(p)->GetStatus());
      return p;
    }
    bool trace = false;
    // An exact match with an Internal input does not settle the question. If the input check
    // counted anomalies, tracing goes ahead and the position stays; otherwise the position is
    // dropped and the anomaly is treated as unmatched.
    if (p >= 0) {
      internal = true;
      if (inputAnomalies_ != 0) trace = true;
      else p = -1;
    }
    // With no anomaly counted by the input check, tracing is tried for edge confusions alone, and
    // not in a closed configuration.
    if (!trace)
      trace = inputAnomalies_ != 0 ||
              (std::strcmp(anomaly->GetIdentifier(), "Edge.ConfusionOnGeometry") == 0 && !closed);
    if (trace) {
      if (IsInsideAnInputBody(anomaly)) {
        p = 0;
      } else if (!internal) {
        p = inputTable_->LocatePartial(anomaly, 0);
        // A weak match is too loose to stand by itself and must be confirmed by one of the two
        // tracings. If the weak position is 4, the cell tracker says no and the smart mechanism
        // says yes, the result is 4; if both say no it is -1.
        if (p < 0) {
          const int weak = inputTable_->LocateWeak(anomaly);
          if (weak >= 0) {
            KyrTopOperator* top = operator_ ? operator_->IsTopological() : nullptr;
            // A single-result operator without a journal has nothing for the cell tracker to
            // follow, so that tracing is left out and the smart mechanism decides alone.
            const bool skipCells = top && !top->IsMultiResult() && !top->GetJournal();
            bool confirmed = !skipCells && TrackAnomalyInInputBodiesWithCellTracker(anomaly);
            if (!confirmed) confirmed = TrackAnomalyInInputBodiesBySmartMechanism(anomaly);
            p = confirmed ? weak : -1;
          }
        }
      }
    }
  }

  anomaly->SetStatus(p < 0 ? KyrVq_Anomaly_New : KyrVq_Anomaly_InInputs);
  if (p < 0) {
    if (!newTable_) newTable_ = new KyrOrxHashTableOfAnomaly(33);
    newTable_->Insert(anomaly);
  }
  KyrVq_Anomaly* entry = nullptr;
  KyrOrxHashTableOfAnomaly* managerTable = KyrVq_SetOfAnomalyManager::GetAnomalyTable();
  bool toConfiguration = false;
  if (KyrVq_SetOfAnomalyManager::IsRegistered() && managerTable) {
    const int at = managerTable->Insert(anomaly);
    // The entry is read back from the manager's table, and its status is kept beside that of
    // `anomaly`; the steps below therefore often set both.
    entry = at >= 0 ? managerTable->Get(at) : nullptr;
  }
  if (entry) {
    if (internal && foundInInput) {
      const KyrVq_Anomaly_Type type = p >= 0 ? KyrVq_Anomaly_InInputs : KyrVq_Anomaly_New;
      entry->SetStatus(type);
      anomaly->SetStatus(type);
      toConfiguration = p >= 0;
    } else if (entry->GetStatus() != KyrVq_Anomaly_InInputs) {
      entry->SetStatus(KyrVq_Anomaly_New);
    }
  }
  // An anomaly traced to the inputs stops here unless it matched an Internal one. New anomalies
  // and Internal matches go on to the configuration and the tolerances.
  if (!toConfiguration && p != -1 && !internal) return p;

  // In a closed configuration the answer is 0 for whatever gets this far, even a new anomaly. The
  // ClosedConfig status is given only through a manager entry that is New, or that is Internal
  // while the anomaly is New.
  if (closed) {
    if (entry && (entry->GetStatus() == KyrVq_Anomaly_New ||
                  (anomaly->GetStatus() == KyrVq_Anomaly_New &&
                   entry->GetStatus() == KyrVq_Anomaly_Internal))) {
      entry->SetStatus(KyrVq_Anomaly_ClosedConfig);
      anomaly->SetStatus(KyrVq_Anomaly_ClosedConfig);
    }
    return 0;
  }
  if (p != -1) return p;
  if (operator_ && anomaly->GetStatus() == KyrVq_Anomaly_New && filter_ &&
      filter_->IsDynamicFilteringAuthorized(anomaly)) {
    // The manager's entry changes only if it is still New, so a status decided earlier is not
    // overwritten; the anomaly itself becomes tolerated in either case.
    if (entry && entry->GetStatus() == KyrVq_Anomaly_New)
      entry->SetStatus(KyrVq_Anomaly_OperatorTolerated);
    anomaly->SetStatus(KyrVq_Anomaly_OperatorTolerated);
    return 0;
  }
  const char* id = operator_ ? operator_->GetOperatorId() : nullptr;
  if (id &&
      KyrVq_SetOfAnomalyManager::IsAuthorizedAnomalyForOperator(id, anomaly->GetIdentifier())) {
    // The authorisation by operator and identifier gives 0 even without a manager entry, but the
    // two statuses change only when there is an entry and it is New.
    p = 0;
    if (entry && entry->GetStatus() == KyrVq_Anomaly_New) {
      entry->SetStatus(KyrVq_Anomaly_OperatorTolerated);
      anomaly->SetStatus(KyrVq_Anomaly_OperatorTolerated);
    }
  }
  return p;
}

// ---- Reset.

void KyrVq_SetOfAnomalyTrackerImpl::ReInit(KyrOrxOperator* op) {
  // Results, tables and flags belong to the watched operator and must survive a call made for
  // another one. A null operator passes this test and gets the full reset.
  if (op && op != operator_) {
    delete filter_;
    filter_ = nullptr;
    return;
  }
  inputBodies_.RemoveAll();
  results_.RemoveAll();
  journals_.RemoveAll();
  resultGiven_ = 0;
  KyrTopOperator* top = operator_ ? operator_->IsTopological() : nullptr;
  // Tracking was switched on only if a cell tracker was built, so only then is the operator's own
  // setting restored. This must precede the clearing of `operator_`, through which the operator is
  // reached.
  if (top && cellTracker_) {
    delete cellTracker_;
    cellTracker_ = nullptr;
    top->EnableCellTracker(operatorCellTracking_ != 0);
  }
  operator_ = nullptr;
  inRun_ = 0;
  resultCheck_ = 0;
  delete inputTable_;
  inputTable_ = nullptr;
  delete newTable_;
  newTable_ = nullptr;
  inputCheck_ = 0;
  touchedInput_ = 0;
  cleanerCheck_ = 1;
  closedComputed_ = 0;
  closedValue_ = 0;
  inputAnomalies_ = 0;
  onlyOtherInputs_ = 0;
  journalMode_ = -1;
  // Withdraws the permission to skip the check-up, so the next CheckInput does the full work
  // unless the flag is set again.
  KyrVq_SetOfAnomalyManager::SetCheckInputOperatorsDone(false);
  DeleteUpwardLinks();
  delete filter_;
  filter_ = nullptr;
}

// ---- Debugging outputs.

void KyrVq_SetOfAnomalyTrackerImpl::SaveOutputBody() {
  for (KyrBody* body : inputBodies_)
    if (body) KyrIOrxObjectPutName(body, KyrUnicodeString("Input_Body"));
  for (KyrIOrxObject* result : results_)
    if (result) KyrIOrxObjectPutName(result, KyrUnicodeString("Output_Body"));
  // The list counts from 1, so this is the first result; the others are named but not coloured,
  // and its factory is the one saved.
  if (results_.Size() == 0 || !results_[1]) return;
  KyrOrxObject* impl = results_[1]->GetImpl();
  if (!impl) return;
  impl->PutColor(10, 10, 10);
  // The factory goes to the test scenario's output; without a scenario there is nowhere to put
  // it.
  const char* output = KyrOrxIsUnderNox::GetOutput();
  if (!output) return;
  const std::string path = std::string(output) + "FilteringPotDeVinTool.NOrx";
  KyrOrxDebug::Save(impl->GetFactory(), path.c_str(), 1, 999);
}

void KyrVq_SetOfAnomalyTrackerImpl::Dump(KyrOrxOutput& out) {
  if (!operator_) return;
  const std::string line(63, '_');
  out << line.c_str() << "\n";
  out << "<< Orx Operator ID : " << "\n";
  const char* id = operator_->GetOperatorId();
  KyrOrxOutput::GetOut() << (id ? id : "NullOperatorId") << "\n";
  out << "\n";
  auto name = [](KyrIOrxObject* object) {
    KyrUnicodeString text;
    if (object) KyrIOrxObjectGetName(object, text);
    return text;
  };
  out << "<< Input Bodies : " << "\n";
  // `name` returns a temporary string whose characters live until the end of the whole output
  // statement, so the pointer must not be kept beyond it. A null object prints as an empty name.
  for (KyrBody* body : inputBodies_)
    out << "\tInput Body = " << name(body).CastToCharPtr() << "\t";
  out << "\n" << "\n";
  out << "<< Result Bodies : " << "\n";
  for (KyrIOrxObject* result : results_)
    out << "\tResult Body = " << name(result).CastToCharPtr() << "\t";
  out << "\n";
  out << "<< Orx Journal : " << "\n";
  KyrTopOperator* top = operator_->IsTopological();
  if (KyrOrxJournalList* journal = top ? top->GetJournal() : nullptr)
    journal->Dump(KyrOrxOutput::GetOut());
  out << "\n";
  out << line.c_str() << "\n";
}
