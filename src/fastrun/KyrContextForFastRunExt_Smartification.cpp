/*
 * Replaces the new result of a run by a body rebuilt with the help of the old result and old
 * journal that the context holds for the same result ID. The entry points for one body meet in
 * DoSingleSmartification, which takes SmartifyBody or a multiple smartification of one element,
 * depending on the configuration's level. Both ways share the smartification status of the
 * context: once it is impossible, no attempt is made. The old result and its journal must
 * therefore be in the context before any of these calls. When nothing can be done, the caller
 * keeps its new result.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSmartifyBody.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopData.h"
#include "KyrTopoDebug.h"
#include "KyrOrxVersionLevels.h"

namespace {

// The factory that holds `body`, null after a report when there is none.
KyrGeoFactory* FactoryOf(const KyrBody* body) {
  KyrOrxObject* impl = body ? const_cast<KyrBody*>(body)->GetImpl() : nullptr;
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  if (factory == nullptr) KyrOrxnull(__FILE__, __LINE__);
  return factory;
}

// Takes `body` out of the factory that holds it.
void RemoveFromFactory(KyrBody* body) {
  // A null body, or one that is in no container, is left alone without a report.
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr;
  if (container) container->Remove(impl);
}

// "Orx_NOSMARTIFY", read once per process (unset counts as 0).
int NoSmartifyValue() {
  static KyrReadOnce<int> valueOnce;
  // A change of the variable after the first call has no effect. Text that does not start with a
  // number gives 0 through atoi and so forbids nothing, while any number other than 0 forbids.
  return valueOnce.Get([] {
    const char* text = KyrGetEnv("Orx_NOSMARTIFY");
    return text ? std::atoi(text) : 0;
  });
}

bool Traces() { return KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces(); }

// Hands the smartified results with the old results, then the new inputs with the old ones, to
// the topology debug tool's body comparison: their names first ("NewResult1", "OldResult1", ...,
// "NewInput1", "OldInput1", ...), then the bodies in the same order. A position without smartified
// result or without new input is left out; an old body may be null.
void SendComparisonToDebugTool(const KyrListPtrKyrBody& smart,
                               const KyrListPtrKyrBody& oldResults,
                               const KyrListPtrKyrBody& newInputs,
                               const KyrListPtrKyrBody& oldInputs) {
  std::string names;
  KyrListPtrKyrBody bodies;
  // Names and bodies are added together, so the n-th name belongs to the n-th body even when that
  // body is null. The number in a name is the position in its list: if the first result is left
  // out, the names start with "NewResult2".
  const auto add = [&](const char* kind, int i, KyrBody* body) {
    if (!names.empty()) names += ",";
    names += kind + std::to_string(i);
    bodies.Append(body);
  };
  for (int i = 1; i <= smart.Size(); ++i) {
    if (!smart[i]) continue;
    add("NewResult", i, smart[i]);
    add("OldResult", i, i <= oldResults.Size() ? oldResults[i] : nullptr);
  }
  for (int i = 1; i <= newInputs.Size(); ++i) {
    if (!newInputs[i]) continue;
    add("NewInput", i, newInputs[i]);
    add("OldInput", i, i <= oldInputs.Size() ? oldInputs[i] : nullptr);
  }
  // The names must be set before the comparison is started, because the second command receives
  // only the bodies.
  KyrTopoDebug::CallCommand(("SetParameterValue?CompareBodies_BodyNames=" + names).c_str(),
                            nullptr);
  KyrTopoDebug::CallCommand("CompareBodies", &bodies);
}

}  // namespace

KyrBody* KyrContextForFastRunExt::SmartificationFromOldResult(KyrTopData* data,
                                                              const KyrBody* newResult,
                                                              void* reserved,
                                                              KyrListPtrKyrIOrxObject* objects) {
  if (reserved != nullptr) {
    KyrOrxOutput::GetOut() << "\n\nERROR in KyrContextForFastRunExt::SmartificationFromOldResult"
                              " : the 3rd parameter MUST be equal to NULL!\n\n\n";
    KyrOrxnull(__FILE__, __LINE__);
  }
  auto* result = const_cast<KyrBody*>(newResult);
  // Without a journal there is nothing to work on, and the new result comes back unchanged. Null
  // is returned only when `newResult` is null.
  if (!result || !data || !data->GetJournal()) return result;
  KyrGeoFactory* factory = FactoryOf(result);
  KyrSoftwareConfiguration* configuration = data->GetSoftwareConfiguration();
  if (configuration == nullptr) KyrOrxnull(__FILE__, __LINE__);
  if (!factory || !configuration) return result;
  // Result ID 1 is used here. Unlike DoSmartification, this method leaves the replaced body in its
  // factory.
  KyrBody* smart =
      DoSingleSmartification(*factory, *configuration, result, data->GetJournal(), objects, 1);
  return smart ? smart : result;
}

// Smartification needs both halves of the previous run of that result.
unsigned char KyrContextForFastRunExt::IsValidForSmartification(int resultID) {
  return GetOldResult(resultID) && GetOldJournal(resultID) ? 1 : 0;
}

void KyrContextForFastRunExt::DoSmartification(KyrSoftwareConfiguration* config, KyrBody*& result,
                                               KyrOrxJournalList* journal, int resultID) {
  if (!result || !config || !journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrGeoFactory* factory = FactoryOf(result);
  if (factory == nullptr) return;
  KyrBody* smart = DoSingleSmartification(*factory, *config, result, journal, nullptr, resultID);
  // A refused multiple smartification gives back the new result itself. Without the comparison,
  // that body would be taken out of its factory while the caller still uses it.
  if (smart && smart != result) {
    RemoveFromFactory(result);
    result = smart;
  }
}

KyrBody* KyrContextForFastRunExt::DoSingleSmartification(KyrGeoFactory& factory,
                                                         KyrSoftwareConfiguration& config,
                                                         KyrBody* newResult,
                                                         KyrOrxJournalList* journal,
                                                         KyrListPtrKyrIOrxObject* objects,
                                                         int resultID) {
  if (!newResult || !journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (config.GetOrxLevel("") < KyrOrxVersionLevel_Smartification_LessInvasive) {
    KyrOrxJournalList* local = nullptr;
    KyrBody* smart = SmartifyBody(&config, local, newResult, journal, resultID);
    // Both the body and its local journal are needed for a replacement. The journal then goes into
    // the caller's journal; otherwise it is deleted here, and null tells the caller to keep its
    // result.
    if (local && smart) {
      journal->InsertJournal(local);
      return smart;
    }
    delete local;
    return nullptr;
  }
  // The single case is passed on as lists of one element, so exactly one body is expected back in
  // `results`.
  KyrListPtrKyrBody newResults, results;
  KyrRawCollint resultIDs;
  KyrListPtrKyrOrxJournal journals;
  newResults.Append(newResult);
  resultIDs.Append(resultID);
  journals.Append(journal);
  DoMultiSmartification(factory, config, newResults, resultIDs, results, journals, objects,
                        nullptr);
  if (results.Size() != 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return results[1];
}

void KyrContextForFastRunExt::DoMultiSmartification(KyrGeoFactory& factory,
                                                    KyrSoftwareConfiguration& config,
                                                    KyrListPtrKyrBody& newResults,
                                                    KyrRawCollint& resultIDs,
                                                    KyrListPtrKyrBody& results,
                                                    KyrListPtrKyrOrxJournal& journals,
                                                    KyrListPtrKyrIOrxObject* objects,
                                                    ListOfListOfIntegers* groups) {
  const int n = newResults.Size();
  // The bodies, IDs and journals belong together by position, and `results` must start empty
  // because bodies are only appended to it.
  if (resultIDs.Size() != n || journals.Size() != n || results.Size() != 0) {
    KyrOrxnull(__FILE__, __LINE__);
  }
  // A status that is already impossible is left as it is, so the reason given for it earlier is
  // not replaced by this one.
  if (GetSmartificationStatus() != KyrSmartificationImpossible && NoSmartifyValue() != 0) {
    SetSmartificationStatusImpossible(
        "Smartification forbidden because of environment flag Orx_NOSMARTIFY=1");
  }
  if (GetSmartificationStatus() != KyrSmartificationImpossible) {
    // One invalid result stops the smartification of all. With IDs 1 and 2, where 2 has no old
    // journal, both new results are returned unchanged. The loop still goes on, so that the traces
    // show each invalid ID.
    for (int i = 1; i <= resultIDs.Size(); ++i) {
      if (IsValidForSmartification(resultIDs[i])) continue;
      SetSmartificationStatusImpossible("Invalid Context");
      if (Traces()) {
        KyrOrxOutput::GetOut() << " IsValidForSmartification(" << resultIDs[i]
                               << ") = FALSE.  !!! \n";
      }
    }
  }
  // The status is tested again because either of the two checks above may have just set it.
  if (GetSmartificationStatus() == KyrSmartificationImpossible) {
    results.Append(newResults);
    if (results.Size() != n) KyrOrxnull(__FILE__, __LINE__);
    return;
  }

  KyrListPtrKyrBody oldResults, smart;
  KyrListPtrKyrOrxJournal oldJournals;
  // The old bodies and journals are collected in the order of the IDs, which keeps position i the
  // same result in each list given to the operator.
  for (int i = 1; i <= resultIDs.Size(); ++i) {
    oldResults.Append(GetOldResult(resultIDs[i]));
    oldJournals.Append(GetOldJournal(resultIDs[i]));
  }
  int retrieved = 0;
  KyrString reason;
  KyrString information;
  const bool traces = Traces();
  const KyrSmartificationStatus status = KyrSmartifyBody::SmartifyBodiesAndUpdateJournals(
      &factory, &config, newResults, oldResults, smart, journals, oldJournals, objects, groups,
      &retrieved, &reason, traces ? &information : nullptr);
  if (smart.Size() != n) KyrOrxnull(__FILE__, __LINE__);
  const char* compare = KyrTopoDebug::CallGetDynamicFlag("CompareBodies_Active");
  if (compare && std::strcmp(compare, "1") == 0)
    SendComparisonToDebugTool(smart, oldResults, GetNewInputList(), GetOldInputList());
  results.Append(smart);
  if (traces) {
    KyrOrxOutput::GetOut() << " Smartification information : " << information.CastToCharPtr()
                           << "\n";
  }
  // Any other status leaves the status and the number of retrieved elements in the context as they
  // were.
  if (status == KyrSmartificationDone) {
    SetNbOldJournalElementsRetrievedBySmartification(retrieved);
    SetSmartificationStatus(KyrSmartificationDone);
  } else if (status == KyrSmartificationImpossible) {
    SetSmartificationStatusImpossible(reason);
  }
  if (results.Size() != n) KyrOrxnull(__FILE__, __LINE__);
}

// Returns the smartified body and hands its journal over in `journalOut`, which must be null on
// entry and belongs to the caller afterwards. Both stay null when nothing was retrieved.
KyrBody* KyrContextForFastRunExt::SmartifyBody(KyrSoftwareConfiguration* config,
                                               KyrOrxJournalList*& journalOut, KyrBody* newResult,
                                               KyrOrxJournalList* journal, int resultID) {
  const bool traces = Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (traces) out << "KyrContextForFastRunExt::SmartifyBody WAS CALLED to do SmartificAtion\n";
  if (!config || !newResult || !journal || journalOut != nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrGeoFactory* factory = FactoryOf(newResult);
  KyrBody* smart = nullptr;
  KyrOrxJournalList* local = nullptr;
  if (GetSmartificationStatus() == KyrSmartificationImpossible) {
    if (traces) out << " BUT the SmartificAtion is forbIdden !!! \n";
    journalOut = nullptr;
    return nullptr;
  }
  if (!IsValidForSmartification(resultID)) {
    SetSmartificationStatusImpossible("Invalid Context");
    if (traces) out << " BUT the Context is invalid for Smartification !!! \n";
    return nullptr;
  }
  int retrieved = 0;
  // If either journal is empty, the operator is not run. The status still becomes done, with 0
  // retrieved elements and a null body.
  if (JournalContainsSomething(*config, *journal)) {
    KyrBody* oldResult = GetOldResult(resultID);
    KyrOrxJournalList* oldJournal = GetOldJournal(resultID);
    if (oldResult && oldJournal && JournalContainsSomething(*config, *oldJournal)) {
      // The operator writes into this local journal through `data`, so the caller's journal is not
      // replaced before the result is known to be usable.
      local = new KyrOrxJournalList(config);
      KyrTopData data(config, local);
      KyrSmartifyBody* op = nullptr;
      try {
        op = KyrCreateSmartifyBodyUsingJournals(factory, &data, newResult, oldResult, journal,
                                                oldJournal);
        if (op == nullptr) {
          KyrOrxnull(__FILE__, __LINE__);
          delete local;
          return nullptr;
        }
        op->Run();
        smart = op->GetResult();
        if (smart == nullptr) KyrOrxnull(__FILE__, __LINE__);
        retrieved = op->GetNbRetrieved1stLevelElements();
        // An empty local journal means that the smartified body cannot be described, so the body
        // is dropped as well. It is taken out of its factory unless it is the new result itself.
        if (!JournalContainsSomething(*config, *local)) {
          delete local;
          local = nullptr;
          if (smart && smart != newResult) RemoveFromFactory(smart);
          smart = nullptr;
        }
      } catch (const KyrError&) {
        // The local journal, the body and the operator are given up before the error goes on to
        // the caller. The lines after the block are skipped, so the status and the count in the
        // context stay as they were.
        delete local;
        local = nullptr;
        if (smart && smart != newResult) RemoveFromFactory(smart);
        if (op) op->Release();
        throw;
      }
      op->Release();
    }
  }
  SetNbOldJournalElementsRetrievedBySmartification(retrieved);
  SetSmartificationStatus(KyrSmartificationDone);
  if (traces) out << " Smartification DONE !!! \n";
  journalOut = local;
  return smart;
}
