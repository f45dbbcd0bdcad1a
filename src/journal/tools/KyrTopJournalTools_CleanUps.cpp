// Clean-ups of a journal of cells that do not rebuild it: netting of the deletions of cells that
// are no real loss, trimming of the vertices and edges that became internal, forgetting of the
// items whose parents lie outside the input bodies, deletions of cells still in the output, and
// the query whether a cell was modified.

#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopJournalToolsReports.h"

namespace {
using KyrTopJournalToolsCells::AsCell;
using KyrTopJournalToolsCells::DimensionOf;
using KyrTopJournalToolsCells::IsVertexOrEdge;
using KyrTopJournalToolsCells::NbBoundedCells;

// Whether an item of `type` gives its first objects a future: a creation, a modification, a
// subdivision or an absorption.
bool IsChangeType(int type) {
  return type == KyrOrxJournal::Creation || type == KyrOrxJournal::Modification ||
         type == KyrOrxJournal::Subdivision || type == KyrOrxJournal::Absorption;
}

// The top-level children of `journal` that are items, in order.
std::vector<KyrOrxJournalItem*> ItemsOf(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child))
    if (KyrOrxJournalItem* item = child->CastToReportItem()) items.push_back(item);
  return items;
}
}  // namespace

// Deletions of vertices and edges that lie in no input body, or that bound two or more cells of
// the input body holding them, say nothing of the result: they are dropped. Deletions of faces
// and volumes are left alone.
void KyrTopJournalTools::NetJournal(unsigned char noTass) {
  if (!journal_ || !outputBody_) return;
  if (!RetrieveConfiguration()) KyrSubdBlockThrowInternalError();
  if (!noTass) journal_->Tass();
  Init_TabOfHashTabOfCellsOfInputBodies();
  const int nbInputs = inputBodies_.Size();
  std::vector<std::vector<std::pair<KyrCell*, KyrOrxJournalItem*>>> byBody(nbInputs);
  for (KyrOrxJournalItem* deletion : ItemsOf(*journal_)) {
    if (deletion->GetType() != KyrOrxJournal::Deletion) continue;
    KyrTopJournalToolsForEachCellBackwards(deletion->GetFirstObjs(),
                                           [&](KyrIOrxObject*, KyrCell* cell) {
                                             if (!IsVertexOrEdge(cell)) return;
                                             int holder = 0;
                                             for (int i = 1; i <= nbInputs && holder == 0; ++i) {
                                               KyrCellHashTable* cells = GetCellsOfInputBody(i);
                                               if (cells && cells->Locate(cell)) holder = i;
                                             }
                                             if (holder == 0)
                                               deletion->SetActiveMode(0);
                                             else
                                               byBody[holder - 1].emplace_back(cell, deletion);
                                           });
  }
  for (int i = 1; i <= nbInputs; ++i) {
    for (const auto& [cell, deletion] : byBody[i - 1]) {
      if (!cell || NbBoundedCells(cell, inputBodies_[i], 1) >= 2) deletion->SetActiveMode(0);
    }
  }
}

// Vertices and edges that an item brings into the output but that bound two or more cells there
// are internal to the result: the item is dropped, or the cells are reported deleted. From the
// completion-journal level, a cell that bounds nothing and is not inside the output is reported
// deleted as well.
void KyrTopJournalTools::TrimJournal(unsigned char deactivate, unsigned char freeCells) {
  if (!journal_ || !outputBody_) return;
  const KyrSoftwareConfiguration* configuration = RetrieveConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_AllDistances") : 0;
  const bool freeCellsCount = deactivate && freeCells;
  journal_->Tass();
  KyrListPtrKyrIOrxObject toDelete;
  for (KyrOrxJournalItem* item : ItemsOf(*journal_)) {
    if (!IsChangeType(item->GetType())) continue;
    KyrTopJournalToolsForEachCellBackwards(
        item->GetLastObjs(), [&](KyrIOrxObject* object, KyrCell* cell) {
          if (!IsVertexOrEdge(cell)) return;
          const unsigned bounded = NbBoundedCells(cell, outputBody_, 1);
          if (deactivate) {
            if (bounded >= 2 || (freeCellsCount && bounded == 0)) item->SetActiveMode(0);
          } else if (bounded >= 2 && toDelete.Locate(object) == 0) {
            toDelete.Append(object);
          }
          if (level >= KyrOrxVersionLevel_Compatible_CompletionJournal && bounded == 0 &&
              !IsInBody(object, outputBody_))
            toDelete.Append(object);
        });
  }
  if (toDelete.Size() > 0) journal_->ReportDeletion(toDelete);
}

void KyrTopJournalTools::ForgetOrdersWithCellsNotInInputBodies() {
  if (!journal_) return;
  std::vector<std::unique_ptr<KyrCellHashTable>> owned;
  std::vector<KyrCellHashTable*> tables;
  for (int i = 1; i <= inputBodies_.Size(); ++i) {
    KyrBody* body = inputBodies_[i];
    KyrCellHashTable* table = body ? body->GetAllCells(-1) : nullptr;
    if (!table) KyrOrxnull();
    owned.emplace_back(table);
    tables.push_back(table);
  }
  ForgetOrdersWithCellsNotInInputBodies(journal_, tables);
}

// An item stays when each of its parents is a cell of every input body (or it has no parent);
// without input body no item with a parent stays. Nested journals are cleaned the same way.
void KyrTopJournalTools::ForgetOrdersWithCellsNotInInputBodies(
    KyrOrxJournalList* journal, const std::vector<KyrCellHashTable*>& tables) {
  KyrOrxJournal* previous = nullptr;
  for (KyrOrxJournal* child = journal->Next(); child;) {
    if (KyrOrxJournalList* nested = child->CastToReportList()) {
      ForgetOrdersWithCellsNotInInputBodies(nested, tables);
      previous = child;
      child = journal->Next(child);
      continue;
    }
    KyrOrxJournalItem* item = child->CastToReportItem();
    const KyrListPtrKyrIOrxObject* firsts = item ? &item->GetFirstObjs() : nullptr;
    bool forget = false;
    for (int k = 1; firsts && k <= firsts->Size() && !forget; ++k) {
      if (tables.empty()) {
        forget = true;
        break;
      }
      KyrIOrxObject* object = (*firsts)[k];
      if (!object) {
        KyrOrxnull();
        continue;
      }
      KyrCell* cell = AsCell(object);
      if (!cell) {
        forget = true;
        break;
      }
      for (KyrCellHashTable* table : tables) {
        if (!table || !table->Locate(cell)) {
          forget = true;
          break;
        }
      }
    }
    if (forget) {
      journal->RemoveReport(child);
      child = previous ? journal->Next(previous) : journal->Next();
    } else {
      previous = child;
      child = journal->Next(child);
    }
  }
}

// A deletion item names cells the output still holds (its faces, and its vertices and edges that
// bound fewer than two of its cells): those are no deletion. The item is dropped, and what it
// deleted besides them is reported deleted in a new journal of the tools' journal.
void KyrTopJournalTools::CellsInSeveralBodiesComputation() {
  if (!journal_ || !outputBody_) {
    KyrOrxnull();
    return;
  }
  std::unique_ptr<KyrCellHashTable> all(outputBody_->GetAllCells(-1));
  KyrCellHashTable followed;
  for (int i = 0; all && i < all->Size(); ++i) {
    KyrCell* cell = all->Get(i);
    const int dimension = DimensionOf(cell);
    if (dimension == 2 ||
        ((dimension == 0 || dimension == 1) && NbBoundedCells(cell, outputBody_, 1) < 2))
      followed.Insert(cell);
  }
  KyrTopJournalToolsNewJournal made(RetrieveConfiguration());
  KyrTopJournalToolsForEachActiveItem(*journal_, [&](KyrOrxJournalItem* deletion) {
    if (deletion->GetType() != KyrOrxJournal::Deletion) return;
    const KyrListPtrKyrIOrxObject& deleted = deletion->GetFirstObjs();
    KyrListPtrKyrIOrxObject kept;
    for (int k = deleted.Size(); k >= 1; --k) {
      KyrCell* cell = AsCell(deleted[k]);
      if (cell && !followed.Locate(cell)) kept.Append(deleted[k]);
    }
    if (kept.Size() >= deleted.Size()) return;
    deletion->SetActiveMode(0);
    if (kept.Size() > 0) made.Report(KyrOrxJournal::Deletion, kept, {}, nullptr);
  });
  made.InsertInto(*journal_);
}

unsigned char KyrTopJournalTools::IsCellModification(KyrCell* cell) {
  if (!journal_ || !outputBody_ || !cell) return 0;
  for (KyrOrxJournalItem* item : ItemsOf(*journal_)) {
    if (IsChangeType(item->GetType()) && item->HasFirst(cell)) return 1;
  }
  return 0;
}
