/*
 * Adds to a journal the keepings and deletions that it does not yet account for. When the bodies
 * are all exact topology, KyrScanTopoJournal does the whole work; a single inexact one sends them
 * all through tables of expected cells instead. These tables are then compared: cells to keep that
 * are in the result are reported as kept, and cells to delete that are not in it are reported as
 * deleted.
 */
#include "KyrVqCompleteJournalUsingBodies.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrScanTopoJournal.h"
#include "KyrTopTools.h"
#include "KyrVqTools.h"

namespace {

// Null bodies are skipped and a null result counts as exact, so empty lists without a result give
// true.
bool AllExact(const KyrListPtrKyrBody& deletions, const KyrListPtrKyrBody& keeps, KyrBody* result) {
  for (const KyrListPtrKyrBody* list : {&deletions, &keeps})
    for (KyrBody* body : *list)
      if (body && !KyrTopTools::IsAOrxExactTopology(body)) return false;
  return !result || KyrTopTools::IsAOrxExactTopology(result);
}

void AddExpectedCells(const KyrListPtrKyrBody& bodies, KyrCellHashTable& table) {
  for (KyrBody* body : bodies) {
    if (!body) continue;
    KyrCellHashTable* cells = &table;
    KyrVqTools::GetExpectedCellsForReporting(body, cells, 1, 0);
  }
}

}  // namespace

void KyrVqCompleteJournalUsingBodies(KyrOrxJournalList& journal, KyrListPtrKyrBody& deletions,
                                     KyrListPtrKyrBody& keeps, KyrBody* result) {
  if (AllExact(deletions, keeps, result)) {
    KyrScanTopoJournal scan(journal, deletions, keeps, result);
    scan.Complete();
    return;
  }
  KyrCellHashTable deletionCells;
  KyrCellHashTable keepCells;
  KyrCellHashTable resultCells;
  AddExpectedCells(deletions, deletionCells);
  AddExpectedCells(keeps, keepCells);
  // Without a result its table stays empty, so no keeping is reported and any cell to delete that
  // is not accounted for counts as deleted.
  if (result) {
    KyrCellHashTable* cells = &resultCells;
    KyrVqTools::GetExpectedCellsForReporting(result, cells, 1, 0);
  }
  KyrVqCompleteJournalUsingFollowedCells(journal, deletionCells, keepCells, resultCells);
}

void KyrVqCompleteJournalUsingFollowedCells(KyrOrxJournalList& journal,
                                            const KyrCellHashTable& deletions,
                                            const KyrCellHashTable& keeps,
                                            const KyrCellHashTable& results) {
  // Sorted before anything is added, so that the loops can leave out what the journal already
  // tells.
  KyrAdaptiveHashTable accounted;
  KyrAdaptiveHashTable kept;
  KyrScanTopoJournal::SortJournalItems(journal, accounted, kept);
  for (int i = 0; i < keeps.Size(); ++i) {
    KyrCell* cell = keeps.Get(i);
    KyrIOrxObject* object = cell;
    if (results.Locate(cell) && !kept.Locate(object)) journal.ReportKeeping(object);
  }
  KyrListPtrKyrIOrxObject deleted;
  for (int i = 0; i < deletions.Size(); ++i) {
    KyrCell* cell = deletions.Get(i);
    KyrIOrxObject* object = cell;
    // With cells A, B and C to delete, A in the results and B already accounted for, only C is
    // gathered.
    if (!results.Locate(cell) && !accounted.Locate(object)) deleted.Append(object);
  }
  // The deletions go out as one report, and an empty list makes none.
  if (deleted.Size() > 0) journal.ReportDeletion(deleted);
}
