/*
 * Serves trace switches cached from the environment, marks an operator's fast-run context as
 * impossible, and compares fast-run results with reference results. The comparison first maps the
 * bodies pair by pair and gathers the matched cells, then turns these into one table of
 * associations, through which the journals are compared. When the two sides live in different
 * factories, the table is completed with objects found by persistent tag. The form for a single
 * pair wraps its arguments in lists and reads back entry 1.
 */
#include "KyrDebugUtilitiesForFastUpdate.h"

#include <memory>
#include <vector>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextForFastRun.h"
#include "KyrContextForFastRunExt.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrTopJournalScanner.h"
#include "KyrTopOperator.h"
#include "TopoDebugTools.h"

namespace {
// The value of the environment variable `name`, empty when it is not set.
KyrUnicodeString EnvironmentText(const char* name) {
  const char* value = KyrGetEnv(name);
  return KyrUnicodeString(value ? value : "");
}

// Both the text getter and the TRUE test go through this one static, so they work from the same
// single reading of the variable.
const KyrUnicodeString& FastRunTraces() {
  static const KyrUnicodeString text = EnvironmentText("FastRun_Topo_Traces");
  return text;
}
}  // namespace

KyrUnicodeString KyrDebugUtilitiesForFastUpdate::Get_FastRun_Traces() { return FastRunTraces(); }

KyrUnicodeString KyrDebugUtilitiesForFastUpdate::Get_Smartification_Traces() {
  static const KyrUnicodeString text = EnvironmentText("Smartification_Traces");
  return text;
}

bool KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get(
      [&] { return TopoDebugTools::StringContainsField(FastRunTraces(), "TRUE", nullptr, ','); });
  return on;
}

// The operator's query hands back a reference on its context: it is given back once the status
// is set, so that the context still dies with its operator.
void KyrDebugUtilitiesForFastUpdate::GetContextAndSetStatusToImpossible(KyrTopOperator* op) {
  if (!op) return;
  KyrContextForFastRun* context = op->GetContextForFastRun(false);
  if (!context) return;
  if (KyrContextForFastRunExt* extension = context->GetExtensible())
    extension->SetStatusImpossible("_GetContextAndSetStatusToImpossible");
  // Reached also when GetExtensible answers null, because the reference to give back came from the
  // operator's query and not from the extension.
  context->Release();
}

void KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(const KyrBody* referenceBody,
                                                             const KyrBody* fastRunBody,
                                                             bool& bodyMapped,
                                                             const KyrOrxJournal* referenceJournal,
                                                             const KyrOrxJournal* fastRunJournal,
                                                             bool* journalMapped) {
  bodyMapped = false;
  // Cleared up front because the last statement writes it only when both journals are given; with
  // one journal missing it stays false.
  if (journalMapped) *journalMapped = false;
  KyrListPtrKyrBody references;
  references.Append(const_cast<KyrBody*>(referenceBody));
  KyrListPtrKyrBody fastRuns;
  fastRuns.Append(const_cast<KyrBody*>(fastRunBody));
  KyrRawCollint bodyResults;
  const bool withJournals = referenceJournal && fastRunJournal && journalMapped;
  KyrListPtrKyrOrxJournal referenceJournals;
  KyrListPtrKyrOrxJournal fastRunJournals;
  KyrRawCollint journalResults;
  if (withJournals) {
    referenceJournals.Append(const_cast<KyrOrxJournal*>(referenceJournal));
    fastRunJournals.Append(const_cast<KyrOrxJournal*>(fastRunJournal));
  }
  ResultMappingForFastRun(
      references, fastRuns, bodyResults, withJournals ? &referenceJournals : nullptr,
      withJournals ? &fastRunJournals : nullptr, withJournals ? &journalResults : nullptr);
  // Positions in these collections start at 1, so entry 1 belongs to the only pair; the size is
  // tested first so that it is read only if it exists.
  bodyMapped = bodyResults.Size() == 1 && bodyResults[1] == 1;
  if (withJournals) *journalMapped = journalResults.Size() == 1 && journalResults[1] == 1;
}

// Pairs every cell of each reference body with its image in the fast-run body (cells mapped
// onto themselves give no pair), then checks each fast-run journal against its reference journal
// through these pairs. Inconsistent arguments go to the null report.
void KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(
    const KyrListPtrKyrBody& referenceBodies, const KyrListPtrKyrBody& fastRunBodies,
    KyrRawCollint& bodyResults, const KyrListPtrKyrOrxJournal* referenceJournals,
    const KyrListPtrKyrOrxJournal* fastRunJournals, KyrRawCollint* journalResults) {
  const int n = referenceBodies.Size();
  if (fastRunBodies.Size() != n) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (n < 1) return;
  const bool withJournals = referenceJournals && fastRunJournals && journalResults;
  bodyResults = KyrRawCollint();
  for (int i = 0; i < n; ++i) bodyResults.Append(0);
  if (withJournals) {
    *journalResults = KyrRawCollint();
    for (int i = 0; i < n; ++i) journalResults->Append(0);
  }

  // Parallel arrays: images[k] is the image of cells[k]. They gather the cells of all pairs before
  // a journal is compared, so the journal of pair 2 is also checked with cells matched in pair 1.
  std::vector<KyrIOrxObject*> cells, images;
  for (int i = 1; i <= n; ++i) {
    KyrBody* reference = referenceBodies[i];
    KyrBody* fastRun = fastRunBodies[i];
    if (!reference || !fastRun) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    std::unique_ptr<KyrBodiesMapping> mapping(CreateBodiesMapping(reference, fastRun, 0));
    if (!mapping) continue;
    KyrGeoFactory* factory = reference->GetFactory();
    // A reference body without a factory is mapped with tolerance 0.
    mapping->SetTolerance(factory ? factory->GetResolution() : 0.0);
    mapping->SetReportUnmapped(false);
    mapping->Run();
    // Verdict 0 is the success case. Any other verdict leaves the entry at 0 and adds no cells,
    // but the loop goes on: if only the second of two pairs fails, bodyResults ends as 1, 0. The
    // journals of a failed pair are still compared further down, so the two results of a pair are
    // set independently.
    if (mapping->GetVerdict() != 0) continue;
    bodyResults.Set(i, 1);
    KyrListPtrKyrCell referenceCells;
    reference->GetAllCells(referenceCells, -1);
    for (int c = 1; c <= referenceCells.Size(); ++c) {
      KyrCell* cell = referenceCells[c];
      KyrCell* image = mapping->GetImage(cell);
      if (!image || image == cell) continue;
      cells.push_back(cell);
      images.push_back(image);
    }
  }
  if (cells.size() != images.size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The body results are complete at this point; every return below affects the journal results
  // only.
  if (!withJournals) return;

  KyrOrxHashTableWithAssoc associations(2 * static_cast<int>(cells.size()));
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (cells[k] == images[k]) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    associations.Insert(cells[k], images[k]);
  }

  // Every body of one list lives in one factory.
  auto factoryOf = [](const KyrListPtrKyrBody& bodies, KyrGeoFactory*& factory) {
    factory = nullptr;
    for (int i = 1; i <= bodies.Size(); ++i) {
      // Null entries were already reported in the body loop, so they are skipped here without a
      // second report.
      if (!bodies[i]) continue;
      KyrGeoFactory* own = bodies[i]->GetFactory();
      if (!factory) {
        factory = own;
      } else if (own != factory) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
    }
    return true;
  };
  KyrGeoFactory* referenceFactory = nullptr;
  KyrGeoFactory* fastRunFactory = nullptr;
  // A list that mixes factories ends the comparison before a journal entry is set, so all of them
  // stay 0.
  if (!factoryOf(referenceBodies, referenceFactory) || !factoryOf(fastRunBodies, fastRunFactory))
    return;
  // With one common factory, or none on the fast-run side, the pairs taken from the cells are used
  // alone.
  if (referenceFactory != fastRunFactory && fastRunFactory) {
    // Across factories, the geometries a reference journal names stand for the objects of the
    // same persistent tag in the fast-run factory.
    KyrOrxHashTable tables[6];
    // The scanner gets pointers to these local tables, which are declared before it and so are
    // destroyed after it.
    KyrOrxHashTable* tablePointers[6] = {&tables[0], &tables[1], &tables[2],
                                         &tables[3], &tables[4], &tables[5]};
    std::unique_ptr<KyrTopJournalScanner> scanner(CreateTopJournalScanner(
        KyrTopJournalScanner::ParentsAndChildren, 1, 1, 1, 1, tablePointers, nullptr));
    // Runs over the list's own size, because its length is compared with n only after this block.
    for (int i = 1; i <= referenceJournals->Size(); ++i) {
      KyrOrxJournal* journal = (*referenceJournals)[i];
      if (journal) scanner->GetAllGeometriesInJournal(journal->CastToReportList());
    }
    for (KyrOrxHashTable& table : tables) {
      // Hash table positions start at 0, unlike those of the lists, which start at 1.
      for (int e = 0; e < table.Size(); ++e) {
        auto* object = static_cast<KyrIOrxObject*>(table.Get(e));
        // An object already paired keeps its image: a match found by the body mapping takes
        // precedence over the tag, and an object present in several of the six tables is inserted
        // once.
        if (!object || associations.Locate(object) != 0) continue;
        KyrOrxObject* impl = object->GetBoundImplementation();
        if (!impl) continue;
        KyrOrxObject* same = fastRunFactory->FindObjectFromTag(impl->GetPersistentTag());
        KyrIOrxObject* sameInterface = same ? same->GetInterface() : nullptr;
        // Objects without a counterpart get no pair, and an object is not paired with itself, as
        // for the cells above.
        if (sameInterface && sameInterface != object) associations.Insert(object, sameInterface);
      }
    }
  }

  // A journal list of the wrong length leaves all journal entries at 0, while the body results
  // stand.
  if (referenceJournals->Size() != n || fastRunJournals->Size() != n) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 1; i <= n; ++i) {
    KyrOrxJournal* reference = (*referenceJournals)[i];
    KyrOrxJournal* fastRun = (*fastRunJournals)[i];
    KyrOrxJournalList* referenceList = reference ? reference->CastToReportList() : nullptr;
    KyrOrxJournalList* fastRunList = fastRun ? fastRun->CastToReportList() : nullptr;
    // A missing journal, or one that does not cast to a report list, costs only its own pair: the
    // entry stays 0 and the loop continues.
    if (!referenceList || !fastRunList) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // The associations lead from reference object to fast-run object, and the same table serves
    // all pairs.
    if (TopoDebugTools::SimpleJournalMapping(&associations, referenceList, fastRunList))
      journalResults->Set(i, 1);
  }
}
