// The imprint completion of the propagation engine: items of the imprint journal for the
// imprints that appeared, changed or disappeared on an output body.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqCell.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopOrxAttributeCells.h"
#include "KyrTopOrxAttributePropagatorEngine.h"
#include "KyrTopOrxAttributePropagatorEngine_Work.h"

namespace Cells = KyrTopOrxAttributeCells;

namespace {
// The imprint journal of `journal`: its internal journal, else the first internal journal of a
// nested list in it.
KyrOrxJournalList* ImprintJournalOf(KyrOrxJournalList* journal) {
  // The internal journal of the list itself wins. Otherwise its entries are tried in order, one
  // level deep, and a null result means that there is no imprint journal, which CompleteImprints
  // takes as nothing named yet.
  if (!journal) return nullptr;
  if (KyrOrxJournalList* internal = journal->GetInternalJournal()) return internal;
  for (KyrOrxJournal* entry = journal->Next(); entry; entry = journal->Next(entry))
    if (KyrOrxJournalList* nested = entry->CastToReportList())
      if (KyrOrxJournalList* internal = nested->GetInternalJournal()) return internal;
  return nullptr;
}

void Named(KyrOrxJournalList* imprints, int mode, KyrOrxHashTable& table) {
  // All six slots point to the same table, so the slot through which a cell was collected is lost.
  // Callers can walk the table or ask whether a cell is in it, nothing finer.
  KyrOrxHashTable* tables[6] = {&table, &table, &table, &table, &table, &table};
  KyrTopJournalTools::GetAllGeometries(imprints, mode, tables, nullptr, 1, 1, 1, 1);
}

bool InNoInput(KyrCell* cell, const KyrListPtrKyrBody& inputs) {
  // With an empty input list the answer is true, since no body can contain the cell.
  for (KyrBody* input : inputs)
    if (Cells::IsInside(cell, input)) return false;
  return true;
}

long ReportItem(KyrOrxJournalList* journal, int type, const KyrListPtrKyrCell& olds,
                const KyrListPtrKyrCell& news) {
  KyrListPtrKyrIOrxObject firsts;
  KyrListPtrKyrIOrxObject lasts;
  for (KyrCell* cell : olds) firsts.Append(cell);
  for (KyrCell* cell : news) lasts.Append(cell);
  return KyrTopImprintCellServices::Report(journal, type, firsts, lasts, nullptr);
}

// The single dimension of the cells, -1 when they mix dimensions or there is none.
int SingleDimension(const KyrListPtrKyrCell& cells) {
  // Here -1 serves both as the start value and as the answer for no cell. Two edges and a face
  // give 1, 1, then 2, which differs, so the result is -1.
  int dimension = -1;
  for (KyrCell* cell : cells) {
    const int d = Cells::Dim(cell);
    if (dimension == -1)
      dimension = d;
    else if (d != dimension)
      return -1;
  }
  return dimension;
}


// Step 1 with the correction option: deletions for the cells that left, items about cells of no
// input body made inactive, subdivisions cleaned of the cells that left their factory.
void CorrectImprintJournal(KyrOrxJournalList* journal, KyrOrxJournalList* imprints,
                           KyrOrxHashTable& named0, KyrOrxHashTable& named1,
                           KyrCellHashTable* outputCells, const KyrListPtrKyrBody& inputs) {
  // A deletion needs both conditions: the cell is absent from the output and lies in no input
  // body. A cell that still belongs to an input is left alone even when the output no longer has
  // it.
  for (int i = 0; i < named0.Size(); ++i) {
    auto* cell = static_cast<KyrCell*>(named0.Get(i));
    if (!cell || outputCells->Locate(cell) || !InNoInput(cell, inputs)) continue;
    KyrListPtrKyrCell olds;
    olds.Append(cell);
    ReportItem(journal, KyrOrxJournal::Deletion, olds, KyrListPtrKyrCell());
  }
  // The items are gathered in a separate vector first, so changing their mode, type or last
  // objects below does not disturb a walk through the journal.
  std::vector<KyrOrxJournalItem*> items;
  imprints->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    bool about = false;
    for (KyrIOrxObject* object : item->GetFirstObjs()) {
      auto* cell = KyrTopJournalToolsCells::AsCell(object);
      if (cell && named1.Locate(cell) && InNoInput(cell, inputs)) about = true;
    }
    // The item stays in the journal and is only switched off. The jump to the next item also keeps
    // its last objects as they were.
    if (about) {
      item->SetActiveMode(0);
      continue;
    }
    if (item->GetType() != KyrOrxJournal::Subdivision || item->GetLastObjs().Size() <= 1)
      continue;
    KyrListPtrKyrIOrxObject kept;
    for (KyrIOrxObject* object : item->GetLastObjs())
      if (KyrTopJournalToolsCells::InFactory(object)) kept.Append(object);
    // An unchanged count means that every last object is still in its factory, so the item is not
    // rewritten. With three last objects of which one remains, the list is replaced and the type
    // becomes Modification, because one result is no longer a subdivision.
    if (kept.Size() == item->GetLastObjs().Size()) continue;
    item->SetLastObjs(kept);
    if (kept.Size() == 1) item->ChangeType(KyrOrxJournal::Modification);
  }
}
}  // namespace

// The type follows from counts and dimensions, and 0 means that no item can describe the group.
// One old edge and three new edges give Subdivision, two old edges and one new edge Absorption,
// one old and one new edge Modification, a face giving one edge Creation, and a face giving two
// edges 0. An empty or mixed side also gives 0.
int KyrTopOrxAttributePropagatorEngine::GetImprintItemType(const KyrListPtrKyrCell& olds,
                                                           const KyrListPtrKyrCell& news) {
  const int dq = SingleDimension(olds);
  const int dp = SingleDimension(news);
  if (olds.Size() == 0 || news.Size() == 0 || dq < 0 || dp < 0) return 0;
  if (news.Size() == 1)
    return dq != dp ? KyrOrxJournal::Creation
                    : olds.Size() == 1 ? KyrOrxJournal::Modification : KyrOrxJournal::Absorption;
  return dq == dp ? KyrOrxJournal::Subdivision : 0;
}

// The seam cases of the imprint map: an imprinted output edge whose incident faces share no
// other edge must lie inside one surface; exactly one other imprinted common edge pairs the two.
// A face without surface, or faces on several surfaces around an edge that shares nothing else,
// cannot be settled.
bool KyrTopOrxAttributePropagatorEngine::CheckSeamCases(OutputWork& work,
                                                        KyrOrxHashTable& named0) {
  // The table comes from the tracker and may have been completed from the journal scan just before
  // the propagation passes. Without it there is nothing to test, and the check succeeds.
  KyrOrxHashTableWithAssoc* edgeFaces = tracker_->GetHashTabOfEdgesWithItsIncidentFaces(work.body);
  if (!edgeFaces) return true;
  auto inMap = [&](KyrCell* cell) {
    for (auto& entry : work.imprintMap)
      if (entry.first == cell) return true;
    return false;
  };
  KyrListPtrKyrCell paired;
  for (auto& [c, ancestors] : work.imprintMap) {
    // Cells already named in the imprint journal and edges already paired are passed over. The
    // lookup in the table of edges also drops faces and vertices of the map.
    if (named0.Locate(c) || paired.Locate(c) || !edgeFaces->Locate(c)) continue;
    auto* faces = static_cast<KyrListPtrKyrCell*>(edgeFaces->LocateAssoc(c));
    KyrListPtrKyrCell common;
    if (faces && faces->Size() > 1) GetCommonEdgesOfFaces(*faces, common);
    // The edge is itself common to its faces, so it must be taken out before the list is tested
    // for other shared edges.
    common.RemoveValue(c);
    if (common.Size() == 0) {
      KyrGeometry* surface = nullptr;
      bool one = faces && faces->Size() > 0;
      // Surfaces are compared by pointer, each against the one before. A single incident face with
      // a geometry passes, while an edge with no face list, or a face without geometry, leaves the
      // flag false and makes the whole check fail.
      for (int i = 1; faces && i <= faces->Size() && one; ++i) {
        KyrVqCell* face = KyrOrxTopologyImpl::GetImplementVqCell((*faces)[i]);
        KyrGeometry* geometry = face ? face->GetGeometry() : nullptr;
        if (!geometry || (surface && geometry != surface)) one = false;
        surface = geometry;
      }
      if (!one) {
        KyrOrxnull();
        return false;
      }
      continue;
    }
    KyrCell* partner = nullptr;
    int count = 0;
    for (KyrCell* edge : common)
      if (inMap(edge)) {
        ++count;
        partner = edge;
      }
    // Both edges are remembered so that the partner is skipped when its own entry comes up. With
    // no imprinted partner, or with two or more, nothing is paired and the check goes on.
    if (count == 1) {
      paired.Append(c);
      paired.Append(partner);
    }
  }
  return true;
}

// This runs after the propagation passes, because it reads the imprintMap they fill. Candidates
// gathered in step 2 are struck off as step 3 groups them, so step 4 reports just the edges that
// no group took.
long KyrTopOrxAttributePropagatorEngine::CompleteImprints(OutputWork& work,
                                                          KyrOrxJournalList* journal) {
  KyrOrxHashTable named0(32);
  KyrOrxHashTable named1(32);
  KyrOrxJournalList* imprints = ImprintJournalOf(journal);
  if (imprints && imprints->GetNumberOfChildren() > 0) {
    // Both tables are filled once, before the correction. Items reported further down are
    // therefore not reflected in them.
    Named(imprints, 0, named0);
    Named(imprints, 1, named1);
    if (correctImprintJournal_)
      CorrectImprintJournal(journal, imprints, named0, named1, work.cells, inputs_);
  }

  // Step 2: the imprint edges that may have gone or stayed unreported.
  KyrListPtrKyrCell candidates;
  // An edge qualifies when it carries the imprint attribute and its presence in the output matches
  // the flag: absent for the copy mode search, present for the other. The list check keeps an edge
  // reached through several faces from being added twice.
  auto consider = [&](KyrCell* edge, bool wantedInOutput) {
    if (!edge || !KyrTopImprintCellServices::HasImprintAttribut(edge)) return;
    if ((work.cells->Locate(edge) != nullptr) != wantedInOutput) return;
    if (!candidates.Locate(edge)) candidates.Append(edge);
  };
  auto considerCell = [&](KyrCell* cell, bool wantedInOutput) {
    const int dimension = Cells::Dim(cell);
    if (dimension == 1) {
      consider(cell, wantedInOutput);
    } else if (dimension == 2) {
      KyrListPtrKyrCell edges;
      Cells::LowerCells(cell, edges);
      for (KyrCell* edge : edges) consider(edge, wantedInOutput);
    }
  };
  if (inputsInCopyMode_) {
    for (int i = 0; i < work.modifiedInputs.Size(); ++i)
      considerCell(work.modifiedInputs.Get(i), false);
  } else {
    for (int in = 1; in <= inputs_.Size(); ++in) {
      // The slots are filled on demand by StoredCellsOf, so an input whose cells were not fetched
      // during the run is skipped. The inputs count from 1 and the slots from 0, hence the shift.
      if (!storedCells_[static_cast<std::size_t>(in - 1)]) continue;
      KyrListPtrKyrCell cells;
      inputs_[in]->GetAllCells(cells, 1);
      inputs_[in]->GetAllCells(cells, 2);
      for (KyrCell* cell : cells) considerCell(cell, true);
    }
  }

  // Step 3: one item per group of new imprint cells and the old cells they come from.
  if (!work.imprintMap.empty()) {
    if (filterSeamCases_ && !CheckSeamCases(work, named0)) return kFailure;
    // This is the map turned round, from an ancestor to the new cells that come from it. It is
    // needed to see that several new cells share one origin.
    std::vector<std::pair<KyrCell*, KyrListPtrKyrCell>> reverse;
    auto reverseOf = [&](KyrCell* ancestor) -> KyrListPtrKyrCell* {
      for (auto& [known, cells] : reverse)
        if (known == ancestor) return &cells;
      return nullptr;
    };
    for (auto& [c, ancestors] : work.imprintMap) {
      if (named0.Locate(c)) continue;
      for (KyrCell* a : ancestors) {
        KyrListPtrKyrCell* list = reverseOf(a);
        if (!list) {
          reverse.emplace_back(a, KyrListPtrKyrCell());
          // The pointer is taken again after the insertion, because growing the vector may move
          // its entries.
          list = &reverse.back().second;
        }
        if (!list->Locate(c)) list->Append(c);
      }
    }
    const int dimension = GetDimBody(work.body);
    // For a body of another dimension the method ends here with success, and step 4 is not reached
    // either.
    if (dimension != 2 && dimension != 3) return 0;
    KyrListPtrKyrCell grouped;
    KyrListPtrKyrCell facesLosingImprint;
    // If x and y both come from e, the entry of x finds the list {x, y} under e, takes y into its
    // group and reports e as subdivided into x and y. The later entry of y is then skipped through
    // grouped.
    for (auto& [c, ancestors] : work.imprintMap) {
      if (ancestors.Size() == 0 || named0.Locate(c) || grouped.Locate(c)) continue;
      KyrListPtrKyrCell p;
      KyrListPtrKyrCell q;
      p.Append(c);
      grouped.Append(c);
      candidates.RemoveValue(c);
      for (KyrCell* a : ancestors) {
        if (a == c) continue;
        q.Append(a);
        candidates.RemoveValue(a);
        KyrListPtrKyrCell* list = reverseOf(a);
        if (list && list->Locate(c) && list->Size() > 1) {
          list->RemoveValue(c);
          for (KyrCell* other : *list) {
            p.Append(other);
            if (!grouped.Locate(other)) grouped.Append(other);
            candidates.RemoveValue(other);
          }
        }
      }
      // Duplicates must go before the type is chosen, since the choice depends on counts. An
      // ancestor e listed twice would count as two old cells and turn a Modification into an
      // Absorption.
      p.RemoveDuplicates();
      q.RemoveDuplicates();
      if (const int type = GetImprintItemType(q, p)) {
        ReportItem(journal, type, q, p);
      } else if (filterSeamCases_) {
        q.RemoveAll();
        KyrListPtrKyrCell edges;
        for (KyrCell* cell : p) edges.Append(Cells::Dim(cell) == 1 ? cell : nullptr);
        KyrTopImprintCellServices::DecorateForDebug(edges, journal);
      }
      // New faces lose the imprint at once. Old faces are collected without duplicates and treated
      // after the loop, so a face that is the origin of several groups is handled once.
      if (propagateImprintOnFaces_ && Cells::Dim(c) == 2) {
        KyrTopImprintCellServices::UnSetImprint(c);
        for (KyrCell* old : q)
          if (Cells::Dim(old) == 2 && !facesLosingImprint.Locate(old))
            facesLosingImprint.Append(old);
      }
    }
    for (KyrCell* face : facesLosingImprint) KyrTopImprintCellServices::UnSetImprint(face);
  }

  // Step 4: the imprint edges left, deleted in copy mode and kept otherwise.
  for (KyrCell* candidate : candidates) {
    // An edge named in the second table already has its item, and another one would report it
    // twice.
    if (named1.Locate(candidate)) continue;
    KyrListPtrKyrCell olds;
    olds.Append(candidate);
    ReportItem(journal, inputsInCopyMode_ ? KyrOrxJournal::Deletion : KyrOrxJournal::Keep, olds,
               KyrListPtrKyrCell());
  }
  return 0;
}
