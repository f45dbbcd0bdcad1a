/*
 * Pairs the cells a journal mentions for a body with the cells a second journal mentions for its
 * reference body, and hands the groups to the base extension as couples to compare. For each body,
 * journal items are read first, then parent tables and info numbers are derived from them, each
 * cached on first request. Cells mentioned by both journals are left out; the others are matched
 * by parent, geometry or info number, under one of two criteria chosen by version level. Bodies
 * and journals must be added before the first table is requested, since the caches take their size
 * then.
 */
#include "KyrSmartifyBodyUsingJournalsExt.h"

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCompareTopoContext.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSmartifyTestScenario.h"
#include "KyrSubstituteManager.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrUnicodeString.h"
#include "KyrVertex.h"
#include "KyrVqTopology.h"
#include "ListOfListOfIntegers.h"
#include "TopoDebugTools.h"

KYR_DEFINE_POOL(KyrSmartifyBodyUsingJournalsExt, kyrorxPoolTEMP, 4)

const char* const KyrSmartifyBodyUsingJournalsExt::kOperatorId = "SmartifyBodyUsingJournals";

namespace {

// Gives -1 for a null cell or one without a topology implementation, so a caller can reject both
// with a single range test, as CellClasses::Fill does.
int DimensionOf(KyrCell* cell) {
  KyrVqTopology* impl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

// The geometry a cell lies on: the point of a vertex, the curve of an edge, the surface of a
// face; null for another cell.
void* GeometryOf(KyrCell* cell) {
  if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) return vertex->GetPoint();
  if (auto* edge = dynamic_cast<KyrEdge*>(cell)) return edge->GetCurve();
  if (auto* face = dynamic_cast<KyrFace*>(cell)) return face->GetSurface();
  return nullptr;
}

// Whether every cell of `cells` lies on one geometry (a null cell or geometry is reported).
bool CommonGeometryOfCells(const KyrListPtrKyrCell& cells) {
  // The first geometry met becomes the one that the later cells must equal: cells on C, C give
  // true, cells on C, D stop at the second with false. An empty list leaves this null and so gives
  // false.
  void* common = nullptr;
  for (int k = 1; k <= cells.Size(); ++k) {
    void* geometry = cells[k] ? GeometryOf(cells[k]) : nullptr;
    if (geometry == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (common && geometry != common) return false;
    common = geometry;
  }
  return common != nullptr;
}

// A level threshold: the per-name override when there is one, else the constant.
int Threshold(const char* name, int constant) {
  // The lookup returns -2 when the name has no override. Any other value replaces the constant,
  // even a lower one.
  const int level = Get_BOO_Versionning_OrxLevel(name);
  return level == -2 ? constant : level;
}

int BiggerGeometryThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    return Threshold("Smartification_AllowReplacementByBiggerGeometry",
                     KyrOrxVersionLevel_Smartification_AllowReplacementByBiggerGeometry);
  });
}

int UselessPointsThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    return Threshold("Smartification_IgnoreUselessPoints",
                     KyrOrxVersionLevel_Smartification_IgnoreUselessPoints);
  });
}

// A table from a key to cells that keeps its keys in the order first met.
struct OrderedCellTable {
  // Callers size the table from list lengths, which can be 0 when one side has no candidate cells;
  // 31 then stands in, so that the table is not given a zero size.
  explicit OrderedCellTable(int size) : table(size > 0 ? size : 31) {}
  void Add(void* key, KyrCell* cell) { table.AddAssoc(key, cell); }
  int Size() const { return table.Size(); }
  void* Key(int index) const { return table.Get(index); }
  // Copies the cells into a new list, so the caller may change or keep the result without touching
  // the table. An unknown key gives an empty list. Lists count from 1, whereas Key counts from 0.
  KyrListPtrKyrCell CellsOf(void* key) const {
    KyrListPtrKyrCell cells;
    KyrListPtrOrxVoid* found = table.LocateAssoc(key);
    for (int k = 1; found && k <= found->Size(); ++k)
      cells.Append(static_cast<KyrCell*>((*found)[k]));
    return cells;
  }
  HashTableAssocList table;
};

void InsertAll(const KyrListPtrKyrCell& cells, KyrAdaptiveHashTable& into) {
  for (int k = 1; k <= cells.Size(); ++k)
    if (cells[k]) into.Insert(cells[k]);
}

}  // namespace

// The top data may be null: the base then gets a null configuration and SetTopData is skipped.
KyrSmartifyBodyUsingJournalsExt::KyrSmartifyBodyUsingJournalsExt(KyrGeoFactory* factory,
                                                                 KyrTopData* data)
    : KyrSmartifyBodyExt(factory, data ? data->GetSoftwareConfiguration() : nullptr) {
  if (data) SetTopData(*data);
}

// The lazily built item lists, parent tables and number tables belong to this object and are freed
// here. The journals themselves are not deleted, so they stay the property of whoever passed them
// in.
KyrSmartifyBodyUsingJournalsExt::~KyrSmartifyBodyUsingJournalsExt() {
  for (auto* cache : {&items_, &referenceItems_})
    for (KyrListPtrKyrOrxJournal* items : *cache) delete items;
  for (auto* cache : {&parents_, &referenceParents_})
    for (CellHashTableAssocList* table : *cache) delete table;
  for (auto* cache : {&infoNumbers_, &referenceInfoNumbers_})
    for (KyrHashTableWithIntAssoc* table : *cache) delete table;
  delete allJournalCells_;
  if (crossDependency_) crossDependency_->Release();
}

// Grows both journal vectors in step with the body list, so that body i finds its journals at
// index i - 1. Adding a body through AddBodyToSmartify alone would break that match. A null
// journal is accepted here, but raises the internal error once JournalOf is asked for it.
void KyrSmartifyBodyUsingJournalsExt::AddBodyWithJournals(KyrBody* body, KyrBody* reference,
                                                          KyrOrxJournalList* journal,
                                                          KyrOrxJournalList* referenceJournal) {
  AddBodyToSmartify(body, reference);
  journals_.push_back(journal);
  referenceJournals_.push_back(referenceJournal);
}

void KyrSmartifyBodyUsingJournalsExt::SetJournalCrossDependency(ListOfListOfIntegers* groups) {
  // Setting the same groups again must return before the release below: if this object held the
  // last reference, Release could destroy the groups before AddRef is reached.
  if (groups == crossDependency_) return;
  if (crossDependency_) crossDependency_->Release();
  crossDependency_ = groups;
  if (crossDependency_) crossDependency_->AddRef();
}

template <typename T>
T*& KyrSmartifyBodyUsingJournalsExt::Slot(std::vector<T*>& cache, int i) {
  // Turns a body number counted from 1 into a cache entry. The cache gets one null entry per body
  // on first use and is not resized afterwards, so the returned reference stays valid while a
  // caller builds the missing table. If the number of bodies has changed since, the size test
  // raises the internal error instead of using entries that no longer match.
  const int n = GetNbBodiesToSmartify();
  if (i < 1 || i > n) KyrSubdBlockThrowInternalError(0x2000d);
  if (cache.empty()) cache.assign(n, nullptr);
  if (static_cast<int>(cache.size()) != n) KyrSubdBlockThrowInternalError(0x2000d);
  return cache[i - 1];
}

KyrOrxJournalList* KyrSmartifyBodyUsingJournalsExt::JournalOf(
    const std::vector<KyrOrxJournalList*>& journals, int i) const {
  // The index test comes first so that the null test never reads outside the vector. A journal
  // that is absent is treated like a wrong body number.
  if (i < 1 || i > static_cast<int>(journals.size()) || journals[i - 1] == nullptr)
    KyrSubdBlockThrowInternalError(0x2000d);
  return journals[i - 1];
}

KyrListPtrKyrOrxJournal* KyrSmartifyBodyUsingJournalsExt::Items(
    std::vector<KyrListPtrKyrOrxJournal*>& cache, const std::vector<KyrOrxJournalList*>& journals,
    int i) {
  KyrListPtrKyrOrxJournal*& slot = Slot(cache, i);
  if (slot) return slot;
  KyrOrxJournalList* journal = JournalOf(journals, i);
  // Tass must come before the collection, because the call below gathers items without doing it.
  // It acts on the journal itself and not on a copy, so later readers of that journal see its
  // effect.
  journal->Tass();
  auto* items = new KyrListPtrKyrOrxJournal;
  KyrTopJournalTools::GetAllItemsWithoutTass(*journal, *items);
  // The entry is filled only once the items are complete; an error raised earlier leaves it null,
  // and the next request starts again.
  return slot = items;
}

KyrListPtrKyrOrxJournal* KyrSmartifyBodyUsingJournalsExt::GetItemsToSmartify(int i) {
  return Items(items_, journals_, i);
}

KyrListPtrKyrOrxJournal* KyrSmartifyBodyUsingJournalsExt::GetReferenceItems(int i) {
  return Items(referenceItems_, referenceJournals_, i);
}

CellHashTableAssocList* KyrSmartifyBodyUsingJournalsExt::Parents(
    std::vector<CellHashTableAssocList*>& cache, KyrListPtrKyrOrxJournal* items, int i) {
  CellHashTableAssocList*& slot = Slot(cache, i);
  if (slot) return slot;
  const short level = GetLevel();
  // These flags reproduce how each version level reads a journal, so changing one alters the
  // results of models replayed at an older level. From NonCellJournals on, only the strict reading
  // is dropped. Below IgnoreElementsWithoutFactory, removed cells are kept, and the from-scratch
  // fill applies only from CompareCellsWithSameInfo on. Levels in between use the initial values.
  bool fromScratch = true, keepRemoved = false, strict = true;
  if (level >= KyrOrxVersionLevel_Smartification_NonCellJournals) {
    strict = false;
  } else if (level < KyrOrxVersionLevel_Smartification_IgnoreElementsWithoutFactory) {
    fromScratch = level >= KyrOrxVersionLevel_Smartification_CompareCellsWithSameInfo;
    keepRemoved = true;
  }
  CellHashTableAssocList* parents = nullptr;
  CellHashTableAssocList::FillFromJournalItems(*items, nullptr, &parents, fromScratch, false,
                                               keepRemoved, strict);
  if (parents == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  return slot = parents;
}

CellHashTableAssocList* KyrSmartifyBodyUsingJournalsExt::GetParentsToSmartify(int i) {
  return Parents(parents_, GetItemsToSmartify(i), i);
}

CellHashTableAssocList* KyrSmartifyBodyUsingJournalsExt::GetReferenceParents(int i) {
  return Parents(referenceParents_, GetReferenceItems(i), i);
}

KyrHashTableWithIntAssoc* KyrSmartifyBodyUsingJournalsExt::InfoNumbers(
    std::vector<KyrHashTableWithIntAssoc*>& cache, KyrListPtrKyrOrxJournal* items, int i) {
  // Maps the last objects of each item to the number of the item's info: an item with number 7 and
  // last objects F1 and F2 gives F1 to 7 and F2 to 7. Items without info add nothing, so their
  // cells count as unnumbered in the new criteria. First objects are not recorded.
  KyrHashTableWithIntAssoc*& slot = Slot(cache, i);
  if (slot) return slot;
  auto* table = new KyrHashTableWithIntAssoc(3 * items->Size());
  for (int k = 1; k <= items->Size(); ++k) {
    KyrOrxJournalItem* item = (*items)[k] ? (*items)[k]->CastToReportItem() : nullptr;
    if (item == nullptr) {
      // The table is not yet in the cache, so the destructor would not free it; it has to be
      // deleted before the error is raised.
      delete table;
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    if (info == nullptr) continue;
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int j = 1; j <= lasts.Size(); ++j)
      if (lasts[j]) table->Insert(lasts[j], info->GetNumber());
  }
  return slot = table;
}

KyrHashTableWithIntAssoc* KyrSmartifyBodyUsingJournalsExt::GetInfoNumbersToSmartify(int i) {
  return InfoNumbers(infoNumbers_, GetItemsToSmartify(i), i);
}

KyrHashTableWithIntAssoc* KyrSmartifyBodyUsingJournalsExt::GetReferenceInfoNumbers(int i) {
  return InfoNumbers(referenceInfoNumbers_, GetReferenceItems(i), i);
}

KyrAdaptiveHashTable* KyrSmartifyBodyUsingJournalsExt::GetAllJournalCellsOfJournals() {
  // One set for all bodies, gathered from the journals of the bodies to smartify and not from the
  // reference journals. It is a cached member freed by the destructor, so callers must not delete
  // it, unlike the sets returned by GetJournalCellsToSmartify.
  if (allJournalCells_) return allJournalCells_;
  auto* cells = new KyrAdaptiveHashTable;
  for (int i = 1; i <= GetNbBodiesToSmartify(); ++i) {
    CellHashTableAssocList* parents = GetParentsToSmartify(i);
    for (int k = 0; k < parents->Size(); ++k) cells->Insert(parents->GetItem(k));
  }
  return allJournalCells_ = cells;
}

void KyrSmartifyBodyUsingJournalsExt::RequireDefinitionOfInputAndOutputObjects() {
  // The set removes duplicates, so an object named by several items or by both journals is
  // declared as input once. Null journals are skipped here, without the internal error that the
  // cached accessors raise.
  KyrAdaptiveHashTable objects;
  for (int i = 1; i <= GetNbBodiesToSmartify(); ++i) {
    for (KyrOrxJournalList* journal : {journals_[i - 1], referenceJournals_[i - 1]}) {
      if (journal == nullptr) continue;
      std::vector<KyrOrxJournalItem*> items;
      journal->CollectItems(items, true);
      for (KyrOrxJournalItem* item : items) {
        for (const KyrListPtrKyrIOrxObject* list : {&item->GetFirstObjs(), &item->GetLastObjs()})
          for (int k = 1; k <= list->Size(); ++k)
            if ((*list)[k]) objects.Insert((*list)[k]);
      }
    }
  }
  // The journal objects are declared before the base class adds its own definitions, in the mode
  // that asks for no copy.
  for (int k = 0; k < objects.Size(); ++k)
    AddInputObject(static_cast<KyrIOrxObject*>(objects.Get(k)), KyrTopCheckJournalType_NoCopyMode);
  KyrSmartifyBodyExt::RequireDefinitionOfInputAndOutputObjects();
}

int KyrSmartifyBodyUsingJournalsExt::GetNbNonPersistentJournalCells() {
  // Collects the cells that the journal of body i mentions and the reference journal of the same
  // body does not. With keys A, B, C on one side and B on the other, A and C are counted, giving
  // 2. A cell found for several bodies counts once, since they share this set.
  KyrAdaptiveHashTable cells;
  for (int i = 1; i <= GetNbBodiesToSmartify(); ++i) {
    CellHashTableAssocList* parents = GetParentsToSmartify(i);
    CellHashTableAssocList* reference = GetReferenceParents(i);
    for (int k = 0; k < parents->Size(); ++k)
      if (!reference->IsInside(parents->GetItem(k))) cells.Insert(parents->GetItem(k));
  }
  return cells.Size();
}

void KyrSmartifyBodyUsingJournalsExt::UpdateJournalItems(KyrOrxJournalList* journal) {
  // Without a substitute manager there is no replacement to carry over, so the journal stays as it
  // is.
  if (GetSubstituteManager() == nullptr || journal == nullptr) return;
  RewriteJournalThroughSubstitutes(journal, GetSubstituteManager(), 1, 1, nullptr);
}

void KyrSmartifyBodyUsingJournalsExt::PrepareCouplesToCompare() {
  // The level is the same for every body, so a single run does not mix the two criteria.
  const bool newCriteria = GetLevel() >= KyrOrxVersionLevel_Smartification_CellsToCompare_NewCriteria;
  for (int i = 1; i <= GetNbBodiesToSmartify(); ++i) {
    if (newCriteria) {
      NewCriteria(i);
    } else {
      OldCriteria(i);
    }
  }
}

void KyrSmartifyBodyUsingJournalsExt::OldCriteria(int i) {
  // Works in three passes, from the strongest link to the weakest: cells with a common parent,
  // then remaining faces on one surface, then remaining cells with one info number. Cells coupled
  // in a pass are put in the treated set, which keeps them out of later passes. Within the parent
  // pass that set is not consulted, so a cell with two parents can enter two couples.
  CellHashTableAssocList* a = GetParentsToSmartify(i);
  CellHashTableAssocList* b = GetReferenceParents(i);
  KyrListPtrKyrOrxJournal* itemsA = GetItemsToSmartify(i);
  KyrListPtrKyrOrxJournal* itemsB = GetReferenceItems(i);
  if (GetLevel() >= KyrOrxVersionLevel_Smartification_ConsiderJournalInfo) {
    // The items of both sides go to the same info table, which is why the last pass has to ask the
    // parent tables which side each cell comes from.
    for (KyrListPtrKyrOrxJournal* items : {itemsA, itemsB}) {
      KyrListPtrOf<KyrOrxJournalItem> reportItems;
      for (int k = 1; k <= items->Size(); ++k)
        reportItems.Append((*items)[k] ? (*items)[k]->CastToReportItem() : nullptr);
      FillJournalInfoTable(reportItems);
    }
  }
  // The cells only one journal mentions, by parent.
  auto onlyIn = [](CellHashTableAssocList* mine, CellHashTableAssocList* other,
                   KyrListPtrKyrCell& cells, OrderedCellTable& byParent) {
    for (int k = 0; k < mine->Size(); ++k) {
      KyrCell* cell = mine->GetItem(k);
      // A cell mentioned by both journals is already common to the two sides and needs no
      // replacement.
      if (other->IsInside(cell)) continue;
      cells.Append(cell);
      KyrListPtrKyrCell parents;
      mine->GetAllAssocCells(cell, parents);
      // A cell without parents still goes into the plain list but gets no entry by parent, so only
      // the surface and info passes can couple it.
      for (int j = 1; j <= parents.Size(); ++j) byParent.Add(parents[j], cell);
    }
  };
  KyrListPtrKyrCell l1, l2;
  OrderedCellTable t1(2 * a->Size()), t2(2 * b->Size());
  onlyIn(a, b, l1, t1);
  onlyIn(b, a, l2, t2);
  KyrAdaptiveHashTable treated;
  for (int k = 0; k < t1.Size(); ++k) {
    void* parent = t1.Key(k);
    // A parent known to one side only offers nothing to compare. For instance, if parent P leads
    // to a1 and a2 here and to b1 there, one couple of {a1, a2} with {b1} is added.
    if (!t2.table.IsInside(parent)) continue;
    KyrListPtrKyrCell x = t1.CellsOf(parent), y = t2.CellsOf(parent);
    if (x.Size() == 0 || y.Size() == 0) continue;
    InsertAll(x, treated);
    InsertAll(y, treated);
    AddCoupleToCompare(x, y);
  }
  // Faces left over, by surface.
  auto bySurface = [&treated](const KyrListPtrKyrCell& cells, OrderedCellTable& table) {
    for (int k = 1; k <= cells.Size(); ++k) {
      auto* face = dynamic_cast<KyrFace*>(cells[k]);
      // Edges and vertices fail the cast and are left for the info pass; faces already coupled
      // through a parent are dropped.
      if (face == nullptr || treated.Locate(cells[k])) continue;
      table.Add(face->GetSurface(), cells[k]);
    }
  };
  OrderedCellTable g1(3 * l1.Size() / 2), g2(3 * l2.Size() / 2);
  bySurface(l1, g1);
  bySurface(l2, g2);
  for (int k = 0; k < g1.Size(); ++k) {
    void* surface = g1.Key(k);
    if (!g2.table.IsInside(surface)) continue;
    KyrListPtrKyrCell x = g1.CellsOf(surface), y = g2.CellsOf(surface);
    if (x.Size() == 0 || y.Size() == 0) continue;
    InsertAll(x, treated);
    InsertAll(y, treated);
    AddCoupleToCompare(x, y);
  }
  // Cells of one info number.
  KyrHashTableWithIntAssoc* info = GetJournalInfoTable();
  // Below this level the surface pass is the last one, so faces with no match and other leftover
  // cells stay uncoupled.
  if (GetLevel() < KyrOrxVersionLevel_Smartification_CompareCellsWithSameInfo || info == nullptr)
    return;
  std::vector<int> numbers;
  std::map<int, std::vector<void*>> groups;
  for (int k = 0; k < info->Size(); ++k) {
    const int number = info->GetIntegerAt(k);
    // The map would be walked by increasing number; this vector keeps the numbers in the order
    // they are first met, which fixes the order in which couples are added.
    if (groups.find(number) == groups.end()) numbers.push_back(number);
    groups[number].push_back(info->Get(k));
  }
  for (int number : numbers) {
    KyrListPtrKyrCell x, y;
    for (void* object : groups[number]) {
      // The table also holds objects that are not cells, since it is filled from journal items;
      // the dynamic cast filters them out.
      auto* cell = dynamic_cast<KyrCell*>(static_cast<KyrIOrxObject*>(object));
      if (cell == nullptr || treated.Locate(cell)) continue;
      const bool inA = a->IsInside(cell) != 0, inB = b->IsInside(cell) != 0;
      // A cell known to both journals, or to neither parent table of this body, goes to neither
      // list. The second case matters because the info table is not split by body.
      if (inA && !inB) x.Append(cell);
      if (inB && !inA) y.Append(cell);
    }
    if (x.Size() == 0 || y.Size() == 0) continue;
    InsertAll(x, treated);
    InsertAll(y, treated);
    AddCoupleToCompare(x, y);
  }
}

namespace {

// The cells of one side sorted for the new criteria: six classes (dimension, plus 3 for cells
// without parent), each with an unnumbered list and buckets by info number in first-met order.
struct CellClasses {
  KyrListPtrKyrCell unnumbered[6];
  std::vector<int> numbers[6];
  std::map<int, KyrListPtrKyrCell> buckets[6];

  void Fill(CellHashTableAssocList* mine, CellHashTableAssocList* other,
            KyrHashTableWithIntAssoc* info) {
    // Puts each cell mentioned by this side alone into exactly one list or bucket, so that no cell
    // is handed over in two different groups.
    for (int k = 0; k < mine->Size(); ++k) {
      KyrCell* cell = mine->GetItem(k);
      if (other->IsInside(cell)) continue;
      const int dimension = DimensionOf(cell);
      // Only vertices, edges and faces have a class; this also drops the -1 of a cell whose
      // dimension cannot be read, which would otherwise index before the arrays.
      if (dimension < 0 || dimension > 2) continue;
      // An edge has dimension 1: with a parent it falls in class 1, without one in class 4.
      // NewCriteria recovers both facts with c % 3 and c >= 3, so the offset must stay 3.
      const int c = mine->GetNbAssoc(cell) == 0 ? dimension + 3 : dimension;
      int32_t number = 0;
      // The lookup uses the cell as a KyrIOrxObject, the type under which InfoNumbers recorded it,
      // because the address of a base part can differ from that of the whole object. Presence is
      // judged by the returned index and not by the number, so 0 remains usable as a number.
      if (info && info->LocateItem(static_cast<KyrIOrxObject*>(cell), &number) >= 0) {
        if (buckets[c].find(number) == buckets[c].end()) numbers[c].push_back(number);
        buckets[c][number].Append(cell);
      } else {
        unnumbered[c].Append(cell);
      }
    }
  }
};

}  // namespace

void KyrSmartifyBodyUsingJournalsExt::NewCriteria(int i) {
  CellHashTableAssocList* a = GetParentsToSmartify(i);
  CellHashTableAssocList* b = GetReferenceParents(i);
  // The two sides are sorted with their own number tables, so groups meet only when class and
  // number agree. A numbered cell is not compared with an unnumbered one, even when both lie on
  // the same geometry.
  CellClasses mine, theirs;
  mine.Fill(a, b, GetInfoNumbersToSmartify(i));
  theirs.Fill(b, a, GetReferenceInfoNumbers(i));
  // Cells with parents first, then the created ones, each by increasing dimension.
  for (int c = 0; c < 6; ++c) {
    if (mine.unnumbered[c].Size() > 0 && theirs.unnumbered[c].Size() > 0)
      CompareCellGroups(i, mine.unnumbered[c], theirs.unnumbered[c], false, c % 3, c >= 3);
  }
  // The numbered groups come after all unnumbered ones. Numbers follow the first-met order of this
  // side; those absent from the reference side are passed over.
  for (int c = 0; c < 6; ++c) {
    for (int number : mine.numbers[c]) {
      auto found = theirs.buckets[c].find(number);
      if (found == theirs.buckets[c].end() || found->second.Size() == 0) continue;
      CompareCellGroups(i, mine.buckets[c][number], found->second, true, c % 3, c >= 3);
    }
  }
}

void KyrSmartifyBodyUsingJournalsExt::CompareCellGroups(int i, KyrListPtrKyrCell& x,
                                                        KyrListPtrKyrCell& y, bool sameInfoNumber,
                                                        int dimension, bool withoutParents) {
  if (x.Size() == 0 || y.Size() == 0) return;
  // A single candidate on each side is coupled without looking at parents or geometry: the caller
  // has already matched dimension, presence of parents and info number, and there is no ambiguity
  // to resolve.
  if (x.Size() == 1 && y.Size() == 1) {
    AddCoupleToCompare(x, y);
    return;
  }
  // Without parents nothing can split the groups, so they are coupled whole or not at all. One
  // info number is enough. Otherwise each side must lie on a single geometry, though the two sides
  // may have different ones: three edges on C against two on D are coupled, but edges spread over
  // C and E are not. The dimension test comes first, so groups of unnumbered vertices are dropped
  // without their points being examined.
  if (withoutParents) {
    if (sameInfoNumber) {
      AddCoupleToCompare(x, y);
    } else if (dimension > 0 && CommonGeometryOfCells(x) && CommonGeometryOfCells(y)) {
      AddCoupleToCompare(x, y);
    }
    return;
  }
  CellHashTableAssocList* a = GetParentsToSmartify(i);
  CellHashTableAssocList* b = GetReferenceParents(i);
  auto byParent = [](CellHashTableAssocList* table, const KyrListPtrKyrCell& cells,
                     OrderedCellTable& out) {
    for (int k = 1; k <= cells.Size(); ++k) {
      KyrListPtrKyrCell parents;
      table->GetAllAssocCells(cells[k], parents);
      for (int j = 1; j <= parents.Size(); ++j) out.Add(parents[j], cells[k]);
    }
  };
  // Splits the groups by parent first. With x = {e1, e2} under F and e3 under G, and y = {f1}
  // under F, the couple is {e1, e2} with {f1}, and e3 is left for the geometry pass.
  OrderedCellTable t1(2 * x.Size()), t2(2 * y.Size());
  byParent(a, x, t1);
  byParent(b, y, t2);
  KyrAdaptiveHashTable treated;
  for (int k = 0; k < t1.Size(); ++k) {
    void* parent = t1.Key(k);
    if (!t2.table.IsInside(parent)) continue;
    KyrListPtrKyrCell p = t1.CellsOf(parent), q = t2.CellsOf(parent);
    if (p.Size() == 0 || q.Size() == 0) continue;
    // Marked cells are kept out of the geometry pass, but not out of the couples of another
    // parent: an edge between two faces may be compared once for each.
    InsertAll(p, treated);
    InsertAll(q, treated);
    AddCoupleToCompare(p, q);
  }
  auto byGeometry = [&treated](const KyrListPtrKyrCell& cells, OrderedCellTable& out) {
    for (int k = 1; k <= cells.Size(); ++k) {
      // What remains here had no parent in common with the other side. The key is the point, curve
      // or surface, compared by address, so equal but distinct geometries do not meet.
      if (cells[k] == nullptr || treated.Locate(cells[k])) continue;
      void* geometry = GeometryOf(cells[k]);
      if (geometry) out.Add(geometry, cells[k]);
    }
  };
  OrderedCellTable g1(3 * x.Size() / 2), g2(3 * y.Size() / 2);
  byGeometry(x, g1);
  byGeometry(y, g2);
  // Cells that still find no partner after this pass get no couple from this group.
  for (int k = 0; k < g1.Size(); ++k) {
    void* geometry = g1.Key(k);
    if (!g2.table.IsInside(geometry)) continue;
    KyrListPtrKyrCell p = g1.CellsOf(geometry), q = g2.CellsOf(geometry);
    if (p.Size() == 0 || q.Size() == 0) continue;
    InsertAll(p, treated);
    InsertAll(q, treated);
    AddCoupleToCompare(p, q);
  }
}

void KyrSmartifyBodyUsingJournalsExt::SetComparisonOptions() {
  KyrCompareTopoContext* context = GetCompareContext();
  // The options are only switched on; below a threshold the context keeps whatever setting it
  // already has.
  if (GetLevel() >= BiggerGeometryThreshold()) context->SetAllowReplacementByBiggerGeometry(true);
  if (GetLevel() >= UselessPointsThreshold()) context->SetIgnoreUselessPoints(true);
}

void KyrSmartifyBodyUsingJournalsExt::SetSubstitutionOptions() {
  KyrSubstituteManager* manager = GetSubstituteManager();
  if (manager && GetLevel() >= KyrOrxVersionLevel_Smartification_ForbidFraternityReplacement)
    manager->forbidFraternityReplacement_ = 1;
}

KyrAdaptiveHashTable* KyrSmartifyBodyUsingJournalsExt::ComputeUntouchedCells() {
  // The new set is returned to the caller and, unlike the journal cell set used below, is not
  // cached. The two level tests are independent, and their cells are added to the same set.
  auto* untouched = new KyrAdaptiveHashTable;
  const int n = GetNbBodiesToSmartify();
  if (GetLevel() < KyrOrxVersionLevel_Smartification_LocalClone) {
    // The cells each body already shares with its references.
    for (int i = 1; i <= n; ++i) {
      KyrAdaptiveHashTable* cells = GetDomainCells(i);
      KyrAdaptiveHashTable* references = GetReferenceDomainCells(i);
      for (int k = 0; k < cells->Size(); ++k)
        if (references->Locate(cells->Get(k))) untouched->Insert(cells->Get(k));
    }
  }
  if (GetLevel() >= KyrOrxVersionLevel_Smartification_UntouchedAreInvariant) {
    // A cell is untouched only if none of the journals of the bodies to smartify mentions it. A
    // cell of body 2 that appears in the journal of body 1 is therefore left out, which a test
    // against its own journal alone would miss.
    KyrAdaptiveHashTable* journalCells = GetAllJournalCellsOfJournals();
    for (int i = 1; i <= n; ++i) {
      KyrAdaptiveHashTable* cells = GetDomainCells(i);
      for (int k = 0; k < cells->Size(); ++k)
        if (!journalCells->Locate(cells->Get(k))) untouched->Insert(cells->Get(k));
    }
  }
  return untouched;
}

KyrAdaptiveHashTable* KyrSmartifyBodyUsingJournalsExt::GetJournalCellsToSmartify(int i) {
  if (i < 1 || i > GetNbBodiesToSmartify()) KyrSubdBlockThrowInternalError(0x2000d);
  // The set is the caller's once returned; a journal that cannot be read leaves nothing behind.
  auto cells = std::make_unique<KyrAdaptiveHashTable>();
  auto addKeys = [&cells](CellHashTableAssocList* table) {
    for (int k = 0; k < table->Size(); ++k) cells->Insert(table->GetItem(k));
  };
  // A dependency list replaces the body's own journal and does not add to it: with list 1 = {1,
  // 3}, body 1 gets the cells of journals 1 and 3, whereas {3} would leave out journal 1. An empty
  // list gives an empty set. Bodies beyond the last list fall back to their own journal, and a
  // listed number outside the bodies raises the internal error.
  if (crossDependency_ && i <= crossDependency_->GetNumberOfLists()) {
    for (int j = 1; j <= crossDependency_->GetNumberOfIntegers(i); ++j)
      addKeys(GetParentsToSmartify(crossDependency_->GetInteger(i, j)));
  } else {
    addKeys(GetParentsToSmartify(i));
  }
  return cells.release();
}

KyrAdaptiveHashTable* KyrSmartifyBodyUsingJournalsExt::GetJournalCellsOfReference(int i) {
  // Fetched before the allocation, so a wrong index or absent journal raises its error with
  // nothing to free. The cross-dependency groups play no part on the reference side.
  CellHashTableAssocList* table = GetReferenceParents(i);
  auto* cells = new KyrAdaptiveHashTable;
  for (int k = 0; k < table->Size(); ++k) cells->Insert(table->GetItem(k));
  return cells;
}

bool KyrSmartifyBodyUsingJournalsExt::CheckAfterRun(KyrListValKyrString& passed,
                                                    KyrListValKyrString& failed) {
  // The base verdict is kept aside and the stability check runs even when it is false, so both
  // checks can fill the passed and failed lists. The result is true only when both succeed.
  const bool first = KyrSmartifyBodyExt::CheckAfterRun(passed, failed);
  KyrListPtrKyrOrxJournal journals;
  for (KyrOrxJournalList* journal : journals_) journals.Append(journal);
  return CheckResultStability(&journals, passed, failed) ? first : false;
}

void KyrSmartifyBodyUsingJournalsExt::Dump_BeforeRun(KyrOrxOutput& out) {
  KyrSmartifyBodyExt::Dump_BeforeRun(out);
  out << "KyrSmartifyBodyUsingJournalsExt::Dump_BeforeRun\n";
  const int n = GetNbBodiesToSmartify();
  if (crossDependency_) {
    KyrOrxOutput& status = KyrOrxOutput::GetStatus();
    for (int i = 1; i <= n && i <= crossDependency_->GetNumberOfLists(); ++i) {
      for (int j = 1; j <= crossDependency_->GetNumberOfIntegers(i); ++j) {
        const int other = crossDependency_->GetInteger(i, j);
        // The body's own number is expected in its list and says nothing new; numbers outside the
        // bodies are skipped here, since they have no name to print.
        if (other == i || other < 1 || other > n) continue;
        const std::string line = "   Journal cross-dependency: the journal of " +
                                 NameOf(GetBodyToSmartify(i)) + " has also " +
                                 NameOf(GetBodyToSmartify(other)) + " as input\n";
        status << line.c_str();
        // The line already went to the status output, so it is repeated only when the dump goes
        // elsewhere.
        if (&out != &status) out << line.c_str();
      }
    }
  }
  for (int i = 1; i <= n; ++i) {
    out << "\n**********************************************\n";
    KyrBody* body = GetBodyToSmartify(i);
    KyrBody* reference = GetReferenceBody(i, 1);
    if (body && reference) {
      out << "Before Smartification, " << NameOf(body).c_str() << " and "
          << NameOf(reference).c_str() << " have " << CountCellsInCommon(body, reference)
          << " cells in common.\n";
    }
    if (journals_[i - 1] && referenceJournals_[i - 1]) {
      for (int side = 0; side < 2; ++side) {
        out << (side == 0 ? "Journal for BodyToSmartify follows:\n"
                          : "Journal for ReferenceBody follows:\n");
        // Tass is applied to a copy, so that tracing does not alter the journal the run is about
        // to read. The copy belongs to this loop and is deleted after the dump.
        KyrOrxJournalList* copy =
            (side == 0 ? journals_[i - 1] : referenceJournals_[i - 1])->Duplicate();
        copy->Tass();
        copy->Dump(out);
        delete copy;
      }
    }
  }
}

void KyrSmartifyBodyUsingJournalsExt::Dump_AfterRun(KyrOrxOutput& out) {
  KyrSmartifyBodyExt::Dump_AfterRun(out);
  out << "KyrSmartifyBodyUsingJournalsExt::Dump_AfterRun\n";
  for (int i = 1; i <= GetNbBodiesToSmartify(); ++i) {
    KyrBody* result = GetSmartifiedResult(i);
    KyrBody* reference = GetReferenceBody(i, 1);
    // A body without result or without reference has nothing to count and gets no line.
    if (!result || !reference) continue;
    out << "After Smartification, SmartifiedResult and BodyReference have "
        << CountCellsInCommon(result, reference) << " cells in common.\n";
  }
}

namespace {

// The directory and the case identifier of the test case the traces ask for; false when they
// ask for none.
bool ScenarioRequest(std::string& directory, std::string& id) {
  const KyrUnicodeString traces = KyrDebugUtilitiesForFastUpdate::Get_Smartification_Traces();
  std::string caseName;
  if (!KyrSmartifyTestScenario::GetSaveRequest(traces.CastToCharPtr(), directory, caseName))
    return false;
  // The identifier depends on the instance count at the time of the call, so the files written
  // before and after a run share it only while no further extension is constructed in between.
  id = KyrSmartifyTestScenario::CaseIdentifier(caseName,
                                               KyrSmartifyBodyExt::GetNbInstancesConstructed());
  return true;
}

// The generated code files gather the cases of successive smartifications: each text is
// appended.
void AppendToCodeFile(const std::string& path, const std::string& text) {
  // The extension is added here, so callers pass the path without it.
  std::ofstream file(path + KyrSmartifyTestScenario::kCodeFileExtension, std::ios::app);
  file << text;
}

// A journal file, made anew, in the journal reference format.
void WriteJournalFile(const std::string& path, KyrOrxJournalList* journal) {
  std::ofstream file(path, std::ios::trunc);
  // Declared after the file stream, so it is destroyed before the stream it writes to.
  KyrOrxOutput out(file);
  TopoDebugTools::DuplicateTassAndDumpJournal_jref(journal, out);
}

int ScenarioTagOf(KyrBody* body) {
  const KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  // A body that is null or has no implementation gets the tag -1 in the generated text.
  return impl ? static_cast<int>(impl->GetPersistentTag()) : -1;
}

}  // namespace

// The model of the two bodies with every geometry their journals name, the two journals and the
// test function expecting no cell in common yet.
void KyrSmartifyBodyUsingJournalsExt::SaveTestScenarioBeforeRun() {
  // A scenario describes one body and one reference. This is checked before the trace request, so
  // the method must not be called with several bodies even when no trace is asked for.
  if (GetNbBodiesToSmartify() > 1) KyrSubdBlockThrowInternalError(0x2000d);
  std::string directory, id;
  if (!ScenarioRequest(directory, id)) return;
  KyrBody* body = GetBodyToSmartify(1);
  KyrBody* reference = GetReferenceBody(1, 1);
  KyrOrxJournalList* journal = journals_.empty() ? nullptr : journals_[0];
  KyrOrxJournalList* referenceJournal =
      referenceJournals_.empty() ? nullptr : referenceJournals_[0];
  KyrListPtrKyrOrxObject objects;
  for (KyrBody* b : {body, reference})
    if (KyrOrxObject* impl = b ? b->GetImpl() : nullptr) objects.Append(impl);
  for (KyrOrxJournalList* j : {journal, referenceJournal}) {
    if (!j) continue;
    KyrOrxHashTable named;
    // The collector expects six tables; giving it the same one each time merges the geometries
    // into a single set without duplicates.
    KyrOrxHashTable* tables[6] = {&named, &named, &named, &named, &named, &named};
    KyrTopJournalTools::GetAllGeometries(j, 2, tables, nullptr, 1, 1, 1, 1);
    for (int k = 0; k < named.Size(); ++k) {
      auto* namedObject = static_cast<KyrIOrxObject*>(named.Get(k));
      KyrOrxObject* object = namedObject ? namedObject->GetImpl() : nullptr;
      // The bodies are already in the list, and the second journal may name geometry the first one
      // did; the test keeps each object from being saved twice.
      if (object && objects.Locate(object) == 0) objects.Append(object);
    }
  }
  TopoDebugTools::SaveObjToNOrx(objects,
                                (directory + KyrSmartifyTestScenario::ModelFileName(id)).c_str());
  // Directory and file name are joined as they stand, with no separator put between them.
  WriteJournalFile(directory + KyrSmartifyTestScenario::ToSmartifyJournalFileName(id), journal);
  WriteJournalFile(directory + KyrSmartifyTestScenario::ReferenceJournalFileName(id),
                   referenceJournal);
  // The expected count is 0 here, while SaveTestScenarioAfterRun writes the real one. The separate
  // file names keep the two kinds of test function apart.
  AppendToCodeFile(directory + "Smartification_CodeForNox1_BeforeRun",
                   KyrSmartifyTestScenario::FunctionText(id, ScenarioTagOf(body),
                                                         ScenarioTagOf(reference), 0));
  AppendToCodeFile(directory + "Smartification_CodeForNox2_BeforeRun",
                   KyrSmartifyTestScenario::RegistrationLine(id));
}

// The test function expecting the cells the smartified result shares with the reference.
void KyrSmartifyBodyUsingJournalsExt::SaveTestScenarioAfterRun() {
  if (GetNbBodiesToSmartify() > 1) KyrSubdBlockThrowInternalError(0x2000d);
  std::string directory, id;
  if (!ScenarioRequest(directory, id)) return;
  KyrBody* body = GetBodyToSmartify(1);
  KyrBody* reference = GetReferenceBody(1, 1);
  KyrBody* result = GetSmartifiedResult(1);
  // A missing result or reference gives an expected count of 0, and the test function is still
  // written.
  const int common =
      result && reference ? TopoDebugTools::ComputeNumberOfCellsInCommon(result, reference) : 0;
  AppendToCodeFile(directory + "Smartification_CodeForNox1",
                   KyrSmartifyTestScenario::FunctionText(id, ScenarioTagOf(body),
                                                         ScenarioTagOf(reference), common));
  AppendToCodeFile(directory + "Smartification_CodeForNox2",
                   KyrSmartifyTestScenario::RegistrationLine(id));
}
