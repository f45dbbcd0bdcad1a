// Writing a modeler journal from the history of persistent cells: the per-cell comparison of
// views, the orders of each item, and the creation orders of the output cells.

#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

using Item = KyrPersistentCellsJournalItem;

// A macro rather than a function, so that __FILE__ and __LINE__ name the check that failed.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {

constexpr int kDeletionFailed = static_cast<int>(0x80004005);

KyrListPtrKyrIOrxObject Objects(const KyrListPtrKyrCell& cells) {
  KyrListPtrKyrIOrxObject objects;
  for (KyrCell* cell : cells) objects.Append(cell);
  return objects;
}

// Reports one item, with a new information holding `info` when `hasInfo`.
void ReportTo(KyrOrxJournalList& journal, int type, const KyrListPtrKyrCell& firsts,
              const KyrListPtrKyrCell& lasts, bool hasInfo, int info) {
  // The information object is made here, and this function's own reference is given up right after
  // the report, so the caller has nothing to release.
  KyrOrxJournalInfo* information = hasInfo ? new KyrOrxJournalInfo(info) : nullptr;
  journal.Report(type, Objects(firsts), Objects(lasts), information);
  if (information) information->Release();
}

// Keeps the order and the repeats of `cells`; null cells drop out. For {a, null, b, a} and the set
// {a, c} the result is {a, a}.
KyrListPtrKyrCell Intersection(const KyrListPtrKyrCell& cells, const KyrListPtrKyrCell& set) {
  KyrListPtrKyrCell kept;
  for (KyrCell* cell : cells)
    if (cell && set.Locate(cell)) kept.Append(cell);
  return kept;
}

// Without a configuration the current level decides which behaviour applies.
int LevelOf(const KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

// Whether the journal reports about `cell` an item whose type is not a creation.
bool HasNonCreationReport(const KyrOrxJournalList& journal, const KyrCell* cell) {
  std::vector<KyrOrxJournalItem*> items;
  journal.SearchReportsAbout(cell, &items);
  for (KyrOrxJournalItem* item : items)
    if (item && item->GetType() != Item::kCreation) return true;
  return false;
}

}  // namespace

// Items ------------------------------------------------------------------------------------------

const KyrPersistentCellsJournalItem& KyrPersistentCellsJournalItem::GetRootItem() const {
  const Item* root = this;
  // The cap of ten links ends the walk even if parent items form a loop. In a chain of twelve
  // links the result is the item ten links up, not the top one.
  for (int link = 0; link < 10 && root->GetParentItem(); ++link) root = root->GetParentItem();
  return *root;
}

int KyrPersistentCellsJournalItem::FillOrxJournalOrders(
    KyrOrxJournalList* journal, KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    const KyrListPtrOf<KyrCellHashTable>& inputTables) {
  if (!journal || !output) return kDeletionFailed;
  // The first objects, the type and the information come from the root item, the last objects from
  // this item's own children, so a chain of continued orders is written as one step from input to
  // output.
  const Item& root = GetRootItem();
  KyrListPtrKyrCell first;
  for (KyrPersistentCell* parent : root.GetParents()) {
    if (!parent) continue;
    for (int j = 1; j <= inputs.Size(); ++j) {
      KyrPersistentBody* input = inputs[j];
      if (!input) continue;
      const KyrCellHashTable* table = j <= inputTables.Size() ? inputTables[j] : nullptr;
      KyrListPtrKyrCell representation;
      parent->GetRepresentationInContainer(*context_, input, representation);
      // Faces and larger cells pass unfiltered. Edges and vertices must be in the table of their
      // input, but an input without a table lets them pass, unlike the `kept` filter of
      // FillOrxJournal, which then rejects them.
      for (KyrCell* cell : representation)
        if (cell && (KyrPersistentCellTools::DimensionOf(cell) > 1 || inputTables.Size() == 0 ||
                     !table || table->Locate(cell)))
          first.Append(cell);
      // `first` is shared by all parents and inputs, so the output cells of a parent stand in only
      // while nothing at all has been found. Once one parent has given a cell, a later parent
      // missing from the inputs adds nothing.
      if (first.Size() == 0) {
        KyrListPtrKyrCell inOutput;
        parent->GetRepresentationInContainer(*context_, output, inOutput);
        for (KyrCell* cell : inOutput)
          if (cell) first.Append(cell);
      }
    }
  }
  // Without first objects no order is written, and the call still counts as successful.
  if (first.Size() == 0) return 0;
  for (KyrPersistentCell* child : GetChildren()) {
    if (!child) continue;
    KyrListPtrKyrCell last;
    KyrListPtrKyrCell representation;
    child->GetRepresentationInContainer(*context_, output, representation);
    for (KyrCell* cell : representation)
      if (cell) last.Append(cell);
    // A subdivision is one report holding all the pieces; the other types get one report per
    // output cell. An input cell a with output cells b and c gives a -> {b, c} as a subdivision,
    // but a -> b and a -> c as a modification.
    if (root.GetType() == kSubdivision && last.Size() > 0) {
      ReportTo(*journal, kSubdivision, first, last, root.HasInfo(), root.GetInfo());
      continue;
    }
    for (KyrCell* cell : last) {
      KyrListPtrKyrCell one;
      one.Append(cell);
      ReportTo(*journal, root.GetType(), first, one, root.HasInfo(), root.GetInfo());
    }
  }
  return 0;
}

void KyrPersistentCellsJournalItem::FillOrxJournalCreationOrders(
    KyrOrxJournalList* journal, KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrPersistentCellsJournal* cellsJournal, const KyrListPtrListPOfKyrCell& inputExpected,
    const KyrListPtrKyrCell& outputExpected) {
  if (!journal || !output) KYR_INVALID_DATA();
  const int level = LevelOf(configuration_, "CreationModificationDillema");
  const bool newer = level >= KyrOrxVersionLevel_GMTessform_Cobalt_09;
  const Item& root = GetRootItem();
  // `type` is what the reports will carry and may change below, while root.GetType() stays the
  // recorded one. Only a modification can be changed, into a creation; a subdivision keeps its
  // type.
  int type = root.GetType();
  int type2 = type;
  KyrListPtrKyrPersistentCell visitedParents;
  KyrListPtrKyrCell first;
  KyrListPtrKyrCell extra;
  bool direct = false;
  unsigned char has = 0;
  int number = -1;
  // The cells of `cells` in input j among its expected cells.
  auto inInput = [&](const KyrListPtrKyrPersistentCell& cells, int j) {
    // `j` indexes the inputs and their expected lists alike, so both must be in the same order,
    // null inputs included. An input without a list gives no cells.
    KyrListPtrKyrCell representation;
    KyrPersistentCell::GetListPOfPersistentCellsRepresentation(*context_, cells, inputs[j],
                                                               representation);
    const KyrListPtrKyrCell* expected = j <= inputExpected.Size() ? inputExpected[j] : nullptr;
    return expected ? Intersection(representation, *expected) : KyrListPtrKyrCell();
  };
  for (KyrPersistentCell* parent : root.GetParents()) {
    if (!parent) continue;
    visitedParents.Append(parent);
    KyrListPtrKyrPersistentCell one;
    one.Append(parent);
    KyrListPtrKyrCell representations;
    for (int j = 1; j <= inputs.Size(); ++j)
      if (inputs[j]) representations.Append(inInput(one, j));
    representations.RemoveDuplicates();
    // The parent itself is not among the expected cells of any input, so its ancestors are looked
    // up there instead. The ancestors by modification alone are fetched as well, to tell whether
    // the link to the inputs runs through a creation; their information is dropped, so that `has`
    // and `number` come from the full ancestry.
    if (representations.Size() == 0) {
      KyrListPtrKyrPersistentCell ancestors, modificationAncestors;
      if (cellsJournal) {
        cellsJournal->GetCellParents(parent, ancestors, has, number, 0, 0, &inputs, nullptr);
        unsigned char unusedHas = 0;
        int unusedNumber = 0;
        cellsJournal->GetCellParents(parent, modificationAncestors, unusedHas, unusedNumber, 0, 1,
                                     nullptr, nullptr);
      }
      ancestors.Append(parent);
      modificationAncestors.Append(parent);
      for (int j = 1; j <= inputs.Size(); ++j) {
        if (!inputs[j]) continue;
        KyrListPtrKyrCell ra = inInput(ancestors, j);
        bool keptOut = false;
        if (!newer) representations.Append(ra);
        if (type == kModification) {
          KyrListPtrKyrCell rb = inInput(modificationAncestors, j);
          // Fewer cells by modification than by the full ancestry means that some input cell is
          // reached only through a creation. With one cell against two, the newer level holds both
          // back in `extra` and leaves them out of the first objects; the older one adds them to
          // the first objects as well.
          if (rb.Size() < ra.Size()) {
            if (!newer) type = kCreation;
            type2 = type;
            extra.Append(ra);
            keptOut = true;
          }
        }
        if (newer && !keptOut) representations.Append(ra);
      }
      representations.RemoveDuplicates();
    }
    // One parent with cells in the inputs is enough to keep a recorded modification a
    // modification, whatever the other parents gave.
    if (representations.Size() > 0 && root.GetType() == kModification) direct = true;
    first.Append(representations);
  }
  // The cells held back are used only when no parent gave a first object, and the order then
  // becomes a creation.
  if (first.Size() == 0 && extra.Size() > 0) {
    first = extra;
    type = type2 = kCreation;
  }
  first.RemoveDuplicates();
  if (direct) type = type2 = kModification;
  // A modification that starts from nothing in the inputs is written as a creation when all its
  // parents are orphans, that is, cells whose history goes back to creations from nothing. A root
  // without parents passes this test too.
  if (type == kModification && first.Size() == 0 && cellsJournal) {
    KyrListPtrKyrPersistentCell orphans;
    cellsJournal->GetAllOrphanCreatedCells(orphans);
    visitedParents.RemoveDuplicates();
    bool allOrphans = true;
    for (KyrPersistentCell* parent : visitedParents)
      allOrphans = allOrphans && orphans.Locate(parent);
    type = allOrphans ? kCreation : type2;
  }
  for (KyrPersistentCell* child : GetChildren()) {
    if (!child) continue;
    KyrListPtrKyrPersistentCell one;
    one.Append(child);
    // A child that is among the expected cells of an input belongs to the starting state and is no
    // result, so no order is written for it.
    bool inAnInput = false;
    for (int j = 1; j <= inputs.Size() && !inAnInput; ++j)
      inAnInput = inputs[j] && inInput(one, j).Size() > 0;
    if (inAnInput) continue;
    KyrListPtrKyrCell representation;
    KyrRawCollint types;
    // `types` runs in step with the representation. `lastTypes` is filled together with `last` to
    // keep that pairing after cells are dropped, with -1 where the representation gave no type.
    child->GetRepresentationInContainer(*context_, output, representation, nullptr, 0, &types);
    KyrListPtrKyrCell last;
    KyrRawCollint lastTypes;
    for (int k = 1; k <= representation.Size(); ++k) {
      KyrCell* cell = representation[k];
      if (!cell || !outputExpected.Locate(cell)) continue;
      // An earlier report on the cell that is not a creation, such as a modification from the
      // comparison of views, wins over a creation. Those reports must therefore be in the journal
      // before this method runs.
      if (type == kCreation && HasNonCreationReport(*journal, cell)) continue;
      if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
        KyrListPtrKyrFace faces;
        output->GetBnddFaces(*context_, edge, faces);
        // An edge between exactly two faces of the output gets no order here; an edge with any
        // other number of faces does.
        if (faces.Size() == 2) continue;
      }
      last.Append(cell);
      lastTypes.Append(k <= types.Size() ? types[k] : -1);
    }
    if (root.GetType() == kSubdivision) {
      if (root.HasInfo())
        ReportTo(*journal, kSubdivision, first, last, true, root.GetInfo());
      else
        ReportTo(*journal, kSubdivision, first, last, has == 1, number);
      continue;
    }
    for (int k = 1; k <= last.Size(); ++k) {
      KyrListPtrKyrCell single;
      single.Append(last[k]);
      // Information is taken from the first source that has some: the item, the ancestry of its
      // parents, then the type of the output cell. The last one also forces a creation: a
      // modification without information whose output cell has type 5 is reported as a creation
      // with information 5.
      if (root.HasInfo())
        ReportTo(*journal, type, first, single, true, root.GetInfo());
      else if (has == 1)
        ReportTo(*journal, type, first, single, true, number);
      else if (lastTypes[k] >= 0)
        ReportTo(*journal, kCreation, first, single, true, lastTypes[k]);
      else
        ReportTo(*journal, type, first, single, false, 0);
    }
  }
}

void KyrPersistentCellsJournalItem::FillOrxJournalOldCreationOrders(
    KyrOrxJournalList* journal, KyrPersistentBody* input, KyrPersistentBody* output,
    KyrPersistentCellsJournal* cellsJournal, KyrListPtrKyrCell& deletions,
    KyrListPtrKyrCell& borrowed) {
  if (!journal || !input || !output) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const Item& root = GetRootItem();
  KyrListPtrKyrPersistentCell users;
  if (cellsJournal) cellsJournal->GetListOfUserCreatedPersistentCells(users);
  const int level = LevelOf(configuration_, "NoTrackingForCellParents");
  bool carried = false;
  int carriedInfo = 0;
  KyrListPtrKyrCell first;
  for (KyrPersistentCell* parent : root.GetParents()) {
    if (!parent) continue;
    KyrListPtrKyrPersistentCell ancestors;
    if (level >= KyrOrxVersionLevel_GMTessform_Aster_02 && cellsJournal) {
      unsigned char has = 0;
      int number = 0;
      cellsJournal->GetCellParents(parent, ancestors, has, number, 0, 0, nullptr, nullptr);
      // Later parents overwrite what earlier ones carried, so the reports use the information of
      // the last parent whose ancestry has some.
      if (has) {
        carried = true;
        carriedInfo = number;
      }
    }
    // User-created cells are not accepted as ancestors. The parent is added after this removal, so
    // it stays in the list even when it is one of them.
    for (KyrPersistentCell* user : users) ancestors.RemoveValue(user);
    ancestors.Append(parent);
    KyrListPtrKyrCell representations;
    KyrPersistentCell::GetListPOfPersistentCellsRepresentation(*context_, ancestors, input,
                                                               representations);
    const bool isUser = users.Locate(parent) != 0;
    // A user-created parent, or one absent from the input, is represented by its own output cells.
    // They are noted in `borrowed`, because FinishOldCreationOrders has to take them out of the
    // first objects again. From the Aster_02 level on, an absent parent that is not user-created
    // is replaced this way only in a creation item.
    if (!isUser && representations.Size() > 0) {
      first.Append(representations);
    } else if (isUser || (representations.Size() == 0 &&
                          (level < KyrOrxVersionLevel_GMTessform_Aster_02 || type_ == kCreation))) {
      KyrListPtrKyrCell inOutput;
      parent->GetRepresentationInContainer(*context_, output, inOutput);
      first.Append(inOutput);
      borrowed.Append(inOutput);
    }
  }
  for (KyrPersistentCell* child : GetChildren()) {
    if (!child) continue;
    KyrListPtrKyrCell representation, last;
    child->GetRepresentationInContainer(*context_, output, representation);
    for (KyrCell* cell : representation) {
      // Only a creation gives way to a modification already reported for the cell; modifications
      // and subdivisions are written regardless.
      if (root.GetType() == kCreation) {
        std::vector<KyrOrxJournalItem*> reports;
        journal->SearchReportsAbout(cell, &reports);
        bool modified = false;
        for (KyrOrxJournalItem* report : reports)
          modified = modified || (report && report->GetType() == kModification);
        if (modified) continue;
      }
      if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
        KyrListPtrKyrFace faces;
        output->GetBnddFaces(*context_, edge, faces);
        // The edge is still reported as a result below. Listing it here lets
        // FinishOldCreationOrders report its deletion once the orders of all items are in the
        // journal.
        if (faces.Size() == 2) deletions.Append(cell);
      }
      last.Append(cell);
    }
    if (root.GetType() == kSubdivision) {
      ReportTo(*journal, kSubdivision, first, last, root.HasInfo(), root.GetInfo());
      continue;
    }
    for (KyrCell* cell : last) {
      if (!cell) continue;
      KyrListPtrKyrCell one;
      one.Append(cell);
      // The item's own information comes first; the one carried from the ancestry is written only
      // from the Dune_02 level on.
      if (root.HasInfo())
        ReportTo(*journal, root.GetType(), first, one, true, root.GetInfo());
      else
        ReportTo(*journal, root.GetType(), first, one,
                 carried && level >= KyrOrxVersionLevel_GMTessform_Dune_02, carriedInfo);
    }
  }
}

// The journal ------------------------------------------------------------------------------------

// After the older creation orders: the deletion candidates the journal mentions are reported
// deleted, and the output cells borrowed as first objects are taken out of the reports' first
// objects.
void KyrPersistentCellsJournal::FinishOldCreationOrders(KyrOrxJournalList& journal,
                                                        const KyrListPtrKyrCell& deletions,
                                                        const KyrListPtrKyrCell& borrowed) {
  journal.Tass();
  KyrListPtrKyrCell collected;
  for (KyrCell* cell : deletions) {
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (journal.SearchReportsAbout(cell) > 0) collected.Append(cell);
  }
  if (collected.Size() > 0) journal.ReportDeletion(Objects(collected));
  for (KyrCell* cell : borrowed) {
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    std::vector<KyrOrxJournalItem*> reports;
    journal.SearchReportsAbout(cell, &reports);
    // `reports` is a separate vector, so removing and adding journal reports inside the loop does
    // not disturb the iteration.
    for (KyrOrxJournalItem* report : reports) {
      if (!report) KYR_INVALID_DATA();
      if (!report->GetFirstObjs().Locate(cell)) continue;
      const int type = report->GetType();
      // The report is replaced rather than edited: its type, lists and information number are read
      // before RemoveReport, then reported again without the cell. With `a` borrowed, {a, b} -> c
      // becomes {b} -> c, and {a} -> c is left without first object.
      KyrListPtrKyrIOrxObject firsts = report->GetFirstObjs();
      KyrListPtrKyrIOrxObject lasts = report->GetLastObjs();
      KyrOrxJournalInfo* information =
          report->GetAssociatedInfo()
              ? new KyrOrxJournalInfo(report->GetAssociatedInfo()->GetNumber())
              : nullptr;
      firsts.RemoveValue(cell);
      journal.RemoveReport(report);
      journal.Report(type, firsts, lasts, information);
      if (information) information->Release();
    }
    if (!reports.empty()) journal.Tass();
  }
}

int KyrPersistentCellsJournal::FillOrxJournal(KyrOrxJournalList* journal,
                                              KyrListPtrKyrPersistentBody& inputs,
                                              KyrPersistentBody* output) {
  if (!journal || !output) return kDeletionFailed;
  // The edges and vertices expected in a body; none for a body without modeler body.
  auto tableOf = [this](KyrPersistentBody* body) -> std::unique_ptr<KyrCellHashTable> {
    if (!body || !body->GetBody(*context_)) return nullptr;
    KyrListPtrKyrCell expected;
    body->GetExpectedCellsForReporting(*context_, expected);
    std::unique_ptr<KyrCellHashTable> table;
    for (KyrCell* cell : expected)
      if (cell && KyrPersistentCellTools::DimensionOf(cell) < 2) {
        // The table is made at the first edge or vertex, so a body that expects only faces gives a
        // null table, as does one without modeler body.
        if (!table) table = std::make_unique<KyrCellHashTable>(expected.Size());
        table->Insert(cell);
      }
    return table;
  };
  std::unique_ptr<KyrCellHashTable> outputTable = tableOf(output);
  std::vector<std::unique_ptr<KyrCellHashTable>> inputTables;
  KyrListPtrOf<KyrCellHashTable> inputTableList;
  for (KyrPersistentBody* input : inputs) {
    // `inputTables` owns the tables and the list only points to them, so both must last until the
    // items have been written. A null input still adds a null entry, which keeps the positions
    // equal to those in `inputs`.
    inputTables.push_back(tableOf(input));
    inputTableList.Append(inputTables.back().get());
  }
  // Here a missing table means that no edge or vertex is expected, so none is kept; faces need no
  // table.
  auto kept = [](const KyrListPtrKyrCell& cells, const KyrCellHashTable* table) {
    KyrListPtrKyrCell out;
    for (KyrCell* cell : cells)
      if (cell &&
          (KyrPersistentCellTools::DimensionOf(cell) == 2 || (table && table->Locate(cell))))
        out.Append(cell);
    return out;
  };
  for (int j = 1; j <= inputs.Size(); ++j) {
    KyrPersistentBody* input = inputs[j];
    if (!input) continue;
    KyrListPtrKyrPersistentCell cells;
    input->GetAllCells(cells, -1, nullptr);
    for (KyrPersistentCell* cell : cells) {
      if (!cell) continue;
      KyrListPtrKyrCell inInput, inOutput;
      cell->GetRepresentationInContainer(*context_, input, inInput);
      cell->GetRepresentationInContainer(*context_, output, inOutput);
      KyrListPtrKyrCell first = kept(inInput, inputTableList[j]);
      KyrListPtrKyrCell last = kept(inOutput, outputTable.get());
      if (first.Size() == 0) continue;
      // The cell no longer shows in the output. It is reported deleted only if no cell modified
      // from it shows there; otherwise the modification orders of the items tell what became of
      // it.
      if (last.Size() == 0) {
        if (!IsThereModificationOrderOnThisCell(cell, output))
          journal->ReportDeletion(Objects(first));
        continue;
      }
      if (first.Size() == 1 && last.Size() == 1 && first[1] == last[1]) continue;
      // Output cells that are also input cells are unchanged and need no order. Going backwards
      // keeps the positions still to be visited valid after a removal. With first {a}, the output
      // {a, b} shrinks to {b} and gives a modification, while {b, c} gives a subdivision.
      for (int k = last.Size(); k >= 1; --k)
        if (!last[k] || first.Locate(last[k])) last.RemovePosition(k);
      if (last.Size() == 1)
        ReportTo(*journal, Item::kModification, first, last, false, 0);
      else if (last.Size() >= 2)
        ReportTo(*journal, Item::kSubdivision, first, last, false, 0);
    }
  }
  if (Level("NewFill") < KyrOrxVersionLevel_GMTessform_Aster_02) {
    for (Item* item : items_)
      if (item) item->FillOrxJournalOrders(journal, inputs, output, inputTableList);
  } else {
    // The creation orders look up earlier reports on each cell, so they come after the comparison
    // above. The null lists make that method ask the bodies for their expected cells.
    journal->Tass();
    FillOrxJournalCreationOrders(journal, inputs, output, nullptr, nullptr);
  }
  return 0;
}

// Whether `item` is a modification or subdivision whose first order (up its parent items) starts
// from `cell` and one of whose children shows in `body`.
bool KyrPersistentCellsJournal::IsFirstModificationShown(const Item& item, KyrPersistentCell* cell,
                                                         KyrPersistentBody* body) const {
  const bool stopBeforeCreation =
      Level("GetFirstModificationOrder") >= KyrOrxVersionLevel_GMTessform_Aster_02;
  const Item* root = &item;
  // From the level tested above, the walk stops below a creation, so that a modification of a
  // newly created cell counts as starting from that cell. If p created c and c was modified into
  // d, the order of d starts from c, not from p.
  for (int link = 0; link < 10 && root->GetParentItem(); ++link) {
    if (stopBeforeCreation && root->GetParentItem()->GetType() == Item::kCreation) break;
    root = root->GetParentItem();
  }
  if (item.GetType() != Item::kModification && item.GetType() != Item::kSubdivision) return false;
  if (!root->GetParents().Locate(cell)) return false;
  for (KyrPersistentCell* child : item.GetChildren()) {
    KyrListPtrKyrCell representation;
    if (child) child->GetRepresentationInContainer(*context_, body, representation);
    if (representation.Size() > 0) return true;
  }
  return false;
}

void KyrPersistentCellsJournal::FillOrxJournal(KyrOrxJournalList* journal, KyrPersistentBody* input,
                                               KyrPersistentBody* output, unsigned char newFill,
                                               unsigned char keep, unsigned char facesOnly,
                                               KyrListPtrKyrCell* inputExpected,
                                               KyrListPtrKyrCell* outputExpected) {
  if (!journal || !input || !output) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = Level("FixInFillOrxJournal");
  const char* incoherency = "Journal incoherency (input persistentcells incorrect)";
  const bool dropSharedFromFirst =
      level >= KyrOrxVersionLevel_GMTessform_Cobalt_04 ||
      (level >= KyrOrxVersionLevel_OrxLichen && level <= KyrOrxVersionLevel_OrxMarlin) ||
      (level >= KyrOrxVersionLevel_OrxNimbus && level <= KyrOrxVersionLevel_OrxOpal);
  KyrListPtrKyrPersistentCell cells;
  input->GetAllCells(cells, -1, nullptr);
  for (KyrPersistentCell* cell : cells) {
    if (!cell) continue;
    if (KyrPersistentFace* face = cell->GetAsPersistentFace()) {
      KyrListPtrKyrFace inFaces, outFaces;
      KyrRawCollint inTypes, outTypes;
      face->GetFaceRepresentationInContainer(*context_, input, inFaces, &inTypes);
      face->GetFaceRepresentationInContainer(*context_, output, outFaces, &outTypes);
      // Without tolerance a persistent face must have exactly one face in the input; a cell with
      // none or several is traced and gets no order from this comparison.
      if (inFaces.Size() != 1 && !tolerateFaceIncoherency_) {
        Trace(incoherency, 0);
        continue;
      }
      KyrListPtrKyrCell in, out;
      for (KyrFace* f : inFaces) in.Append(f);
      for (KyrFace* f : outFaces) out.Append(f);
      KyrListPtrKyrCell first = in;
      // With `keep` the views are not compared: each output face becomes a creation from the input
      // faces, and no face is reported modified or deleted.
      if (keep) {
        for (int k = 1; k <= out.Size(); ++k) {
          KyrListPtrKyrCell one;
          one.Append(out[k]);
          ReportTo(*journal, Item::kCreation, first, one, k <= outTypes.Size(),
                   k <= outTypes.Size() ? outTypes[k] : 0);
        }
        continue;
      }
      if (out.Size() == 0) {
        if (!IsThereModificationOrderOnThisCell(cell, output))
          journal->ReportDeletion(Objects(first));
        continue;
      }
      KyrListPtrKyrCell last = out;
      if (level >= KyrOrxVersionLevel_Fillet_Kestrel)
        for (int k = last.Size(); k >= 1; --k)
          if (!last[k] || first.Locate(last[k])) {
            // At the levels chosen above, a face present on both sides also leaves the first
            // objects. With input {f1} and output {f1, f2}, `last` is {f2} and `first` becomes
            // empty.
            if (last[k] && dropSharedFromFirst) first.RemoveValue(last[k]);
            last.RemovePosition(k);
          }
      bool modified = false;
      for (KyrCell* f : last) {
        if (!f || KyrPersistentCellTools::DimensionOf(f) != 2) KYR_INVALID_DATA();
        // Types pair with positions in `out`, not in `last`, from which unchanged faces may have
        // been removed.
        const int k = out.Locate(f);
        KyrListPtrKyrCell one;
        one.Append(f);
        if (k > outTypes.Size()) {
          ReportTo(*journal, Item::kModification, first, one, false, 0);
          modified = true;
          continue;
        }
        const int type = outTypes[k];
        // A face with type 0 or, from Cobalt_09 on, with a type also found on an input face
        // continues the cell and is a modification. Any other type makes it a creation with the
        // type as information: with input type 3, output types 3 and 5 give a modification and a
        // creation.
        if (type == 0 ||
            (inTypes.Locate(type) && level >= KyrOrxVersionLevel_GMTessform_Cobalt_09)) {
          ReportTo(*journal, Item::kModification, first, one, false, 0);
          modified = true;
        } else {
          // When the removal above has emptied `first`, the full input list is used from Cobalt_09
          // on, so that the creation keeps its origin.
          const KyrListPtrKyrCell& from =
              first.Size() == 0 && level >= KyrOrxVersionLevel_GMTessform_Cobalt_09 ? in : first;
          ReportTo(*journal, Item::kCreation, from, one, true, type);
        }
      }
      // If each remaining output face was a creation, nothing in the output continues the input
      // face, and it is deleted unless a modified cell shows there. An empty `last` means that
      // only unchanged faces were found, so no deletion is due.
      if (last.Size() > 0 && !modified && !IsThereModificationOrderOnThisCell(cell, output))
        journal->ReportDeletion(Objects(first));
      continue;
    }
    if (facesOnly || (!cell->GetAsPersistentEdge() && !cell->GetAsPersistentVertex())) continue;
    KyrListPtrKyrCell in, out;
    cell->GetRepresentationInContainer(*context_, input, in);
    cell->GetRepresentationInContainer(*context_, output, out);
    KyrListPtrKyrCell first;
    if (!inputExpected || !outputExpected) {
      // Without expected cells: the journal's user-created cells are left out, and only the
      // output cells that the face editing follows in the output body count.
      KyrListPtrKyrPersistentEdge userEdges;
      KyrListPtrKyrPersistentVertex userVertices;
      GetListOfUserCreatedPersistentEdges(userEdges);
      GetListOfUserCreatedPersistentVertices(userVertices);
      KyrPersistentEdge* asEdge = cell->GetAsPersistentEdge();
      KyrPersistentVertex* asVertex = cell->GetAsPersistentVertex();
      if ((asEdge && userEdges.Locate(asEdge)) || (asVertex && userVertices.Locate(asVertex)))
        continue;
      KyrBody* outputBody = output->GetBody(*context_);
      KyrListPtrKyrCell followed;
      for (KyrCell* c : out) {
        auto* edge = dynamic_cast<KyrEdge*>(c);
        auto* vertex = dynamic_cast<KyrVertex*>(c);
        if ((edge && KyrGMTessformUtilities::IsEdgeToBeFollowed(edge, outputBody)) ||
            (vertex &&
             KyrGMTessformUtilities::IsVertexToBeFollowed(vertex, outputBody, configuration_)))
          followed.Append(c);
      }
      out = followed;
      if (in.Size() != 1) {
        Trace(incoherency, 0);
        continue;
      }
      first.Append(in[1]);
      if (out.Size() == 0) {
        // From Aster_02 on, a modified cell that shows in the output prevents the deletion; below
        // that level the deletion is written in either case.
        if (!(IsThereModificationOrderOnThisCell(cell, output) &&
              level >= KyrOrxVersionLevel_GMTessform_Aster_02))
          journal->ReportDeletion(Objects(first));
        continue;
      }
    } else {
      in = Intersection(in, *inputExpected);
      out = Intersection(out, *outputExpected);
      // With expected lists, a cell that does not have exactly one expected input cell is skipped
      // without a trace.
      if (in.Size() != 1) continue;
      first.Append(in[1]);
    }
    // Reached only with expected lists, since the branch without them has already moved on to the
    // next cell when `out` is empty; `outputExpected` can therefore be read below.
    if (out.Size() == 0) {
      bool shown = false;
      // The older test looks for one item whose chain starts at the cell and whose child shows in
      // the output. The newer one follows modifications over any number of steps and also asks
      // that the cell found be an expected output cell.
      if (level < KyrOrxVersionLevel_GMTessform_Dune_04) {
        for (Item* item : items_) {
          if (!item) {
            KyrOrxnull(__FILE__, __LINE__);
            continue;
          }
          if (IsFirstModificationShown(*item, cell, output)) {
            shown = true;
            break;
          }
        }
      } else if (IsThereModificationOrderOnThisCell(cell, output)) {
        KyrListPtrKyrPersistentCell one, modified;
        one.Append(cell);
        GetModifiedCells(one, modified);
        KyrListPtrKyrCell representation;
        KyrPersistentCell::GetListPOfPersistentCellsRepresentation(*context_, modified, output,
                                                                   representation);
        shown = Intersection(representation, *outputExpected).Size() > 0;
      }
      if (!(shown && level >= KyrOrxVersionLevel_GMTessform_Aster_02))
        journal->ReportDeletion(Objects(first));
      continue;
    }
    // An output cell equal to the input cell is no change and is dropped from this level on: {e}
    // against {e} reports nothing, and {e} against {e, g} reports the modification of e into g.
    if (level >= KyrOrxVersionLevel_Fillet_Kestrel)
      for (int k = out.Size(); k >= 1; --k)
        if (!out[k] || first.Locate(out[k])) out.RemovePosition(k);
    if (out.Size() == 1)
      ReportTo(*journal, Item::kModification, first, out, false, 0);
    else if (out.Size() >= 2)
      ReportTo(*journal, Item::kSubdivision, first, out, false, 0);
  }
  if (newFill) return;
  KyrListPtrKyrCell deletions, borrowed;
  // All items add to the same two lists, and finishing waits for the last item, because it
  // searches and rewrites reports that any of them may have added.
  for (Item* item : items_)
    if (item)
      item->FillOrxJournalOldCreationOrders(journal, input, output, this, deletions, borrowed);
  FinishOldCreationOrders(*journal, deletions, borrowed);
}

void KyrPersistentCellsJournal::FillOrxJournalCreationOrders(
    KyrOrxJournalList* journal, KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrListPtrListPOfKyrCell* perInputExpected, KyrListPtrKyrCell* outputExpected) {
  if (!journal) KYR_INVALID_DATA();
  std::vector<std::unique_ptr<KyrListPtrKyrCell>> owned;
  KyrListPtrListPOfKyrCell expected;
  // One list per input, null inputs included, so that positions follow the inputs.
  int given = 0;
  for (KyrPersistentBody* input : inputs) {
    owned.push_back(std::make_unique<KyrListPtrKyrCell>());
    if (input) {
      // `given` counts only non-null inputs, as `perInputExpected` has no entry for a null one.
      // For the inputs {A, null, B}, B reads list 2 while its copy stands at position 3 of
      // `expected`. A list that is not there leaves its input without expected cells.
      ++given;
      if (perInputExpected && given <= perInputExpected->Size() && (*perInputExpected)[given])
        *owned.back() = *(*perInputExpected)[given];
      else if (!perInputExpected)
        input->GetExpectedCellsForReporting(*context_, *owned.back());
    }
    // `expected` holds plain pointers to lists owned by `owned`. Each list has its own allocation,
    // so the pointers stay valid when the vector grows.
    expected.Append(owned.back().get());
  }
  KyrListPtrKyrCell outputCells;
  if (outputExpected)
    outputCells = *outputExpected;
  else if (output)
    output->GetExpectedCellsForReporting(*context_, outputCells);
  for (Item* item : items_) {
    if (!item) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    item->FillOrxJournalCreationOrders(journal, inputs, output, this, expected, outputCells);
  }
  journal->Tass();
  KyrListPtrKyrCell lasts;
  std::vector<KyrOrxJournalItem*> reported;
  journal->CollectItems(reported);
  // The last objects of all reports count, including those written before this call, so a cell
  // already given by a modification is not created again.
  for (KyrOrxJournalItem* item : reported)
    for (KyrIOrxObject* object : item->GetLastObjs())
      if (auto* cell = dynamic_cast<KyrCell*>(object)) lasts.Append(cell);
  for (KyrCell* cell : outputCells) {
    if (!cell) KYR_INVALID_DATA();
    bool known = lasts.Locate(cell) != 0;
    // With expected output cells {a, b, c}, where `a` is an expected input cell and `b` a last
    // object, only `c` is reported as created from nothing.
    for (const auto& list : owned) known = known || list->Locate(cell);
    if (known) continue;
    KyrListPtrKyrIOrxObject none;
    journal->ReportCreation(none, cell);
    // A cell listed twice among the expected output cells is still created once.
    lasts.Append(cell);
  }
  // The items may have filled the cache while asking for orphans. Emptying it makes the next
  // request work from the history as it is then.
  ResetOrphanCreatedCells();
}
