/*
 * Compares the cells of a result body with the input cells they came from, using the operation
 * journal to decide which pairs are worth comparing. Init stores the journal and the two input
 * lists and must come first, since the lookup tables are built from that journal on first use. One
 * table leads from result cells to input cells, the other the opposite way; couple selection, the
 * untouched-cell set and the cell queries all read them. Once substitutes exist,
 * UpdateJournalItems rewrites a journal through them and switches off keep items that no longer
 * apply.
 */
#include "KyrSmartifyBodyFromInputExt.h"

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrCompareTopoContext.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubstituteManager.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrSmartifyBodyFromInputExt, kyrorxPoolTEMP, 4)

const char* const KyrSmartifyBodyFromInputExt::kOperatorId = "SmartifyBodyFromInput";

// A null data is accepted: the base then gets a null configuration and SetTopData is skipped.
KyrSmartifyBodyFromInputExt::KyrSmartifyBodyFromInputExt(KyrGeoFactory* factory,
                                                         KyrTopData* data)
    : KyrSmartifyBodyExt(factory, data ? data->GetSoftwareConfiguration() : nullptr) {
  if (data) SetTopData(*data);
}

// The item list and both tables belong to this object. The journal is not deleted here, so whoever
// passed it to Init keeps responsibility for it.
KyrSmartifyBodyFromInputExt::~KyrSmartifyBodyFromInputExt() {
  delete items_;
  delete children_;
  delete parents_;
}

void KyrSmartifyBodyFromInputExt::Init(KyrBody* body, KyrOrxJournalList* journal,
                                       KyrListPtrKyrBody* firstInputs,
                                       KyrListPtrKyrBody* secondInputs) {
  // One object handles one body: a second Init throws before any member is changed.
  if (GetNbBodiesToSmartify() > 0) KyrSubdBlockThrowInternalError(0x2000d);
  journal_ = journal;
  if (firstInputs) firstInputs_ = *firstInputs;
  if (secondInputs) secondInputs_ = *secondInputs;
  // The reference list holds the first inputs followed by the second. The two lists are also kept
  // apart, because UpdateJournalItems treats their keep items differently.
  KyrListPtrKyrBody references(firstInputs_);
  references.Append(secondInputs_);
  AddBodyToSmartify(body, references);
}

// Runs on demand and returns at once when both tables exist, so pointers handed out by the getters
// stay valid for the life of this object. Later changes to the journal are therefore not picked
// up.
void KyrSmartifyBodyFromInputExt::BuildTables() {
  if (children_ && parents_) return;
  if (journal_ == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  if (items_ == nullptr) {
    journal_->Tass();
    items_ = new KyrListPtrKyrOrxJournal;
    KyrTopJournalTools::GetAllItemsWithoutTass(*journal_, *items_);
  }
  // One table may exist without the other, so both are dropped and reset before being filled
  // together.
  delete children_;
  delete parents_;
  children_ = parents_ = nullptr;
  // Keys of children_ are input cells and lead to their result cells; keys of parents_ are result
  // cells and lead to their input cells.
  CellHashTableAssocList::FillFromJournalItems(*items_, &children_, &parents_, true, false, false,
                                               true);
  if (!children_ || !parents_) KyrSubdBlockThrowInternalError(0x2000d);
}

CellHashTableAssocList* KyrSmartifyBodyFromInputExt::GetChildren() {
  BuildTables();
  return children_;
}

CellHashTableAssocList* KyrSmartifyBodyFromInputExt::GetParents() {
  BuildTables();
  return parents_;
}

namespace {

// The upward adjacency of the keys of `table`, for vertices, edges and faces.
CellHashTableAssocList* AdjacencyOfKeys(CellHashTableAssocList* table) {
  KyrListPtrKyrTopology cells;
  // The table is indexed from 0, whereas the lists in this code are indexed from 1.
  for (int k = 0; k < table->Size(); ++k) cells.Append(table->GetItem(k));
  return CellHashTableAssocList::CreateFromTopology(cells, true, true, true, false, false);
}

// How many items of `index` mention `object`.
int ItemsMentioning(HashTableAssocList& index, void* object) {
  return index.GetNbAssoc(object);
}


}  // namespace

// Works in three passes: mark result cells whose history is not a plain one-item modification,
// spread that mark to the cells above them, then register the remaining result and input pairs.
// With the bidirectional option on, a pair may also have to show matching neighbours.
void KyrSmartifyBodyFromInputExt::PrepareCouplesToCompare() {
  CellHashTableAssocList* parents = GetParents();
  CellHashTableAssocList* children = GetChildren();
  CellHashTableAssocList* resultAdjacency = AdjacencyOfKeys(parents);
  CellHashTableAssocList* inputAdjacency =
      requireBidirectionalLinkOnAdjacencies_ ? AdjacencyOfKeys(children) : nullptr;
  // Which items mention each object.
  HashTableAssocList index(2 * (parents->Size() + children->Size()) + 1);
  for (int k = 1; k <= items_->Size(); ++k) {
    KyrOrxJournalItem* item = (*items_)[k] ? (*items_)[k]->CastToReportItem() : nullptr;
    if (item == nullptr) continue;
    // First and last objects are both counted, so an object produced by one item and consumed by
    // another has two mentions and fails the test below.
    for (const KyrListPtrKyrIOrxObject* list : {&item->GetFirstObjs(), &item->GetLastObjs()})
      for (int j = 1; j <= list->Size(); ++j)
        if ((*list)[j]) index.AddAssoc((*list)[j], item);
  }
  // A result cell takes part only as a plain modification of one input cell.
  KyrAdaptiveHashTable excluded;
  for (int k = 0; k < parents->Size(); ++k) {
    KyrCell* cell = parents->GetItem(k);
    // The cast matters because the index compares raw addresses: entries were added as
    // KyrIOrxObject pointers, and a KyrCell pointer to the same object may hold another address.
    bool plain = ItemsMentioning(index, static_cast<KyrIOrxObject*>(cell)) == 1;
    if (plain) {
      auto* item = static_cast<KyrOrxJournalItem*>(
          (*index.LocateAssoc(static_cast<KyrIOrxObject*>(cell)))[1]);
      // The input must also be mentioned just once. If a single item turns F into F1 and F2, both
      // stay plain; if two items each list F, its count is 2 and both results are excluded.
      plain = item->GetType() == 23 && item->GetAssociatedInfo() == nullptr &&
              item->GetFirstObjs().Size() >= 1 && item->GetFirstObjs()[1] &&
              ItemsMentioning(index, item->GetFirstObjs()[1]) == 1;
    }
    if (!plain) excluded.Insert(cell);
  }
  // The size is read again on each pass because the loop inserts into the table it walks, letting
  // an excluded vertex rule out its edges and, through them, their faces.
  for (int k = 0; k < excluded.Size(); ++k) {
    KyrListPtrKyrCell above;
    resultAdjacency->GetAllAssocCells(static_cast<KyrCell*>(excluded.Get(k)), above);
    for (int j = 1; j <= above.Size(); ++j)
      if (parents->IsInside(above[j])) excluded.Insert(above[j]);
  }
  for (int k = 0; k < parents->Size(); ++k) {
    KyrCell* cell = parents->GetItem(k);
    if (excluded.Locate(cell)) continue;
    KyrListPtrKyrCell inputs;
    parents->GetAllAssocCells(cell, inputs);
    for (int j = 1; j <= inputs.Size(); ++j) {
      KyrCell* parent = inputs[j];
      // With the option off every pair is accepted. With it on, a cell that has something above it
      // in the result adjacency is accepted directly, and only the others go through the neighbour
      // test.
      bool add = !requireBidirectionalLinkOnAdjacencies_ || resultAdjacency->GetNbAssoc(cell) > 0;
      if (!add && inputAdjacency) {
        KyrAdaptiveHashTable ap, ac;
        inputAdjacency->GetAdjacentCellsOfSameDimension(parent, ap);
        resultAdjacency->GetAdjacentCellsOfSameDimension(cell, ac);
        add = ap.Size() == ac.Size();
        // Each input neighbour must lead to at most one result cell, and that cell, or the
        // neighbour itself if the journal gives it none, must border the result cell. Neighbours A
        // and B match A1 and B when A became A1 and B is unchanged.
        for (int m = 0; add && m < ap.Size(); ++m) {
          auto* a = static_cast<KyrCell*>(ap.Get(m));
          KyrListPtrKyrCell of;
          children->GetAllAssocCells(a, of);
          add = of.Size() <= 1 && ac.Locate(of.Size() == 1 ? of[1] : a);
        }
        // The reverse pass catches merges the first one misses. If A and B both became M, and the
        // result neighbours are M and C, the sizes agree and both lookups find M, but M has two
        // parents and the pair is rejected.
        for (int m = 0; add && m < ac.Size(); ++m) {
          auto* b = static_cast<KyrCell*>(ac.Get(m));
          KyrListPtrKyrCell of;
          parents->GetAllAssocCells(b, of);
          add = of.Size() <= 1 && ap.Locate(of.Size() == 1 ? of[1] : b);
        }
      }
      if (add) AddCoupleToCompare(cell, parent);
    }
  }
  delete resultAdjacency;
  delete inputAdjacency;
}

void KyrSmartifyBodyFromInputExt::RequireDefinitionOfInputAndOutputObjects() {
  if (journal_) {
    // Gathering into a set first means an object named by several items is declared only once.
    KyrAdaptiveHashTable objects;
    std::vector<KyrOrxJournalItem*> items;
    journal_->CollectItems(items, true);
    for (KyrOrxJournalItem* item : items)
      for (const KyrListPtrKyrIOrxObject* list : {&item->GetFirstObjs(), &item->GetLastObjs()})
        for (int k = 1; k <= list->Size(); ++k)
          if ((*list)[k]) objects.Insert((*list)[k]);
    for (int k = 0; k < objects.Size(); ++k)
      AddInputObject(static_cast<KyrIOrxObject*>(objects.Get(k)),
                     KyrTopCheckJournalType_NoCopyMode);
  }
  KyrSmartifyBodyExt::RequireDefinitionOfInputAndOutputObjects();
}

// Does nothing without a substitute manager or a journal, or when the rewriting yields no list.
// Deactivation is done on the rewritten list before it is inserted into the given journal.
void KyrSmartifyBodyFromInputExt::UpdateJournalItems(KyrOrxJournalList* journal) {
  if (GetSubstituteManager() == nullptr || journal == nullptr) return;
  KyrOrxJournalList* rewritten = nullptr;
  RewriteJournalThroughSubstitutes(journal, GetSubstituteManager(), 0, 1, &rewritten);
  if (rewritten == nullptr) return;
  if (firstInputs_.Size() > 0) {
    // The keep items of the inputs' cells would keep cells the result no longer holds.
    KyrAdaptiveHashTable cellsOfFirstInputs;
    for (int i = 1; i <= firstInputs_.Size(); ++i) {
      KyrVqTopology* body =
          firstInputs_[i] ? KyrOrxTopologyImpl::GetImplementVqTopology(firstInputs_[i]) : nullptr;
      // Dimensions 0 to 3 are collected, from vertices up to volumes; null bodies are skipped.
      for (short d = 0; body && d <= 3; ++d) {
        KyrListPtrKyrCell cells;
        body->GetAllCells(cells, d);
        for (int k = 1; k <= cells.Size(); ++k) cellsOfFirstInputs.Insert(cells[k]);
      }
    }
    rewritten->Tass();
    for (KyrOrxJournal* element = rewritten->Next(); element; element = rewritten->Next(element)) {
      KyrOrxJournalItem* item = element->CastToReportItem();
      if (item == nullptr || item->GetType() != 27) continue;
      // With no second inputs, every keep item is switched off without looking at its cell.
      // Otherwise only those whose cell belongs to a first input are, so the ones for second
      // inputs remain active.
      if (secondInputs_.Size() == 0) {
        item->SetActiveMode(0);
        continue;
      }
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      // An item without exactly one first object cannot be tied to a single cell, so it is
      // signalled and its mode is left alone.
      if (firsts.Size() != 1) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      auto* cell = dynamic_cast<KyrCell*>(firsts[1]);
      if (cell && cellsOfFirstInputs.Locate(cell)) item->SetActiveMode(0);
    }
  }
  journal->InsertJournal(rewritten);
}

void KyrSmartifyBodyFromInputExt::SetComparisonOptions() {
  KyrCompareTopoContext* context = GetCompareContext();
  context->SetIgnoreUselessPoints(true);
  context->SetPointFilter(GetPointsOfBodiesToSmartify());
}

void KyrSmartifyBodyFromInputExt::SetSubstitutionOptions() {
  KyrSubstituteManager* manager = GetSubstituteManager();
  // From the local clone level onwards the manager does not receive these point sets.
  if (manager == nullptr || GetLevel() >= KyrOrxVersionLevel_Smartification_LocalClone) return;
  manager->pointsOfBodiesToSmartify_ = GetPointsOfBodiesToSmartify();
  manager->pointsOfReferences_ = GetPointsOfReferences();
}

// Collects the domain 1 cells that are not keys of the parents table, meaning the journal links
// them to no input cell. The returned table is newly allocated and not kept here, so the caller
// must delete it.
KyrAdaptiveHashTable* KyrSmartifyBodyFromInputExt::ComputeUntouchedCells() {
  auto* untouched = new KyrAdaptiveHashTable;
  CellHashTableAssocList* parents = GetParents();
  KyrAdaptiveHashTable* cells = GetDomainCells(1);
  for (int k = 0; k < cells->Size(); ++k) {
    auto* cell = static_cast<KyrCell*>(cells->Get(k));
    if (!parents->IsInside(cell)) untouched->Insert(cell);
  }
  return untouched;
}

KyrAdaptiveHashTable* KyrSmartifyBodyFromInputExt::GetJournalCellsToSmartify(int i) {
  // Init registers a single body, so 1 is the only valid index.
  if (i != 1) KyrSubdBlockThrowInternalError(0x2000d);
  CellHashTableAssocList* parents = GetParents();
  auto* cells = new KyrAdaptiveHashTable;
  for (int k = 0; k < parents->Size(); ++k) cells->Insert(parents->GetItem(k));
  return cells;
}

// Returns the input side of the journal links, as the keys of the children table, in a new table
// the caller must delete.
KyrAdaptiveHashTable* KyrSmartifyBodyFromInputExt::GetJournalCellsOfReference(int i) {
  if (i != 1) KyrSubdBlockThrowInternalError(0x2000d);
  CellHashTableAssocList* children = GetChildren();
  auto* cells = new KyrAdaptiveHashTable;
  for (int k = 0; k < children->Size(); ++k) cells->Insert(children->GetItem(k));
  return cells;
}

bool KyrSmartifyBodyFromInputExt::CheckAfterRun(KyrListValKyrString& passed,
                                                KyrListValKyrString& failed) {
  // The base result is stored first so that the stability check runs even after a failure and can
  // still add to both lists; success needs both.
  const bool first = KyrSmartifyBodyExt::CheckAfterRun(passed, failed);
  return CheckResultStability(nullptr, passed, failed) ? first : false;
}

void KyrSmartifyBodyFromInputExt::Dump_BeforeRun(KyrOrxOutput& out) {
  KyrSmartifyBodyExt::Dump_BeforeRun(out);
  out << "RequireBidirectionalLinkOnAdjacencies = "
      << (requireBidirectionalLinkOnAdjacencies_ ? "TRUE" : "FALSE") << "\n";
  if (journal_) {
    out << "Input OperationJournal: \n";
    journal_->Dump(out);
  } else {
    out << "NULL JOURNAL\n";
  }
}

void KyrSmartifyBodyFromInputExt::Dump_AfterRun(KyrOrxOutput& out) {
  KyrSmartifyBodyExt::Dump_AfterRun(out);
  int number = 0;
  GetStatus(&number, nullptr);
  out << "NbRetrieved1stLevelElements = " << number << "\n";
}
