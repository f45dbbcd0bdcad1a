// Queries over operator journals: first and last objects, cells by item type, counts, and the
// geometric equality of faces.

#include "KyrtfoJournalUtil.h"

#include <algorithm>
#include <set>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "live/KyrCellManifold.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrMathTransformation.h"
#include "KyrSurfaceImage.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil_Shared.h"
#include "KyrtfoPersistentContext.h"

namespace {

using Type = KyrOrxJournal::Type;

using KyrtfoJournalUtilShared::Fail;
using KyrtfoJournalUtilShared::ItemsOf;
using KyrtfoJournalUtilShared::ModificationLike;

KyrCellManifold* AsCellManifold(KyrIOrxObject* object) {
  return dynamic_cast<KyrCellManifold*>(object);
}

// The cells of an object: those a cell manifold lists, or the object itself when it is a cell.
void CellsOf(KyrIOrxObject* object, KyrListPtrKyrCell& cells) {
  if (!object) return;
  if (KyrCellManifold* manifold = AsCellManifold(object)) {
    KyrListPtrKyrCell own;
    manifold->GetCells(own);
    cells.Append(own);
  } else if (auto* cell = dynamic_cast<KyrCell*>(object)) {
    cells.Append(cell);
  }
}

// Yields -1 when the cell has no implementation object. No real dimension is negative, so a filter
// on 0 to 3 rejects such a cell.
int CellDimension(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return vq ? vq->GetDimension() : -1;
}

// The dimension of an object of the journal: its own for a cell manifold, the cell's for a
// cell; -1 otherwise.
int DimensionOf(KyrIOrxObject* object) {
  if (!object) return -1;
  if (KyrCellManifold* manifold = AsCellManifold(object)) return manifold->GetDimension();
  if (auto* cell = dynamic_cast<KyrCell*>(object)) return CellDimension(cell);
  return -1;
}

// Keeps the order of first appearance. Locate gives positions from 1, so 0 means absent.
template <class T>
void AppendIfAbsent(KyrListPtrOf<T>& list, T* entry) {
  if (list.Locate(entry) == 0) list.Append(entry);
}

// Common walk of the cell-list queries: `uses` selects items by type, `before` selects which side
// of the item is read. A cell manifold contributes the cells it lists. `cells` is not emptied, so
// results of several calls accumulate in one list, each cell once.
void CellsOfItems(KyrOrxJournalList* journal, KyrListPtrKyrCell& cells, bool before,
                  bool (*uses)(int type)) {
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    if (!uses(item->GetType())) continue;
    const KyrListPtrKyrIOrxObject& objects = before ? item->GetFirstObjs() : item->GetLastObjs();
    for (KyrIOrxObject* object : objects) {
      KyrListPtrKyrCell own;
      CellsOf(object, own);
      for (KyrCell* cell : own) AppendIfAbsent(cells, cell);
    }
  }
}

// Both filters are optional and an item must pass each one that is given. Faces go to `out` once
// each, whether they stand in the item directly or inside a cell manifold; `out` is not emptied
// first.
void ResultFaces(KyrOrxJournalList* journal, int type, short* minimum, KyrListPtrKyrFace* faces,
                 KyrListPtrKyrFace& out) {
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    if (item->GetType() != type) continue;
    if (minimum) {
      // With a minimum, an item without info is dropped as well: for a minimum of 3, items
      // numbered 3 and 4 stay, while one numbered 2 or carrying no info is skipped.
      KyrOrxJournalInfo* info = item->GetAssociatedInfo();
      if (!info || info->GetNumber() < *minimum) continue;
    }
    // A null `faces` means no filter, whereas an empty list names nothing and so rejects every
    // item. Only faces standing directly among the before objects are compared; cell manifolds on
    // that side are not opened.
    if (faces) {
      bool named = false;
      for (KyrIOrxObject* object : item->GetFirstObjs())
        if (auto* face = dynamic_cast<KyrFace*>(object))
          if (faces->Locate(face) != 0) named = true;
      if (!named) continue;
    }
    for (KyrIOrxObject* object : item->GetLastObjs()) {
      if (auto* face = dynamic_cast<KyrFace*>(object)) {
        AppendIfAbsent(out, face);
      } else if (KyrCellManifold* manifold = AsCellManifold(object)) {
        KyrListPtrKyrCell cells;
        manifold->GetCells(cells);
        for (KyrCell* cell : cells)
          if (auto* face = dynamic_cast<KyrFace*>(cell)) AppendIfAbsent(out, face);
      }
    }
  }
}

// The items whose before objects name a first cell contribute their after cells; the firsts
// turned into at least one cell leave the work list, the others are passed through.
template <class T>
void LastsFromFirsts(KyrOrxJournalList* journal, const KyrListPtrOf<T>& firsts,
                     KyrListPtrOf<T>& out, int* number) {
  // The work list stays unchanged during the walk, so a first named by several items collects the
  // after cells of all of them, and the positions noted in `done` remain valid. Products are not
  // looked up again: with items A to B and B to C, firsts {A} give B, not C.
  KyrListPtrOf<T> work = firsts;
  std::set<int> done;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    // The number excludes only items whose info carries a different one; an item without info is
    // used for any number.
    if (number && info && info->GetNumber() != *number) continue;
    for (KyrIOrxObject* before : item->GetFirstObjs()) {
      auto* cell = dynamic_cast<T*>(before);
      const int position = cell ? work.Locate(cell) : 0;
      if (position == 0) continue;
      bool appended = false;
      for (KyrIOrxObject* after : item->GetLastObjs())
        if (auto* produced = dynamic_cast<T*>(after)) {
          out.Append(produced);
          appended = true;
        }
      if (appended) done.insert(position);
    }
  }
  // Removal runs from the highest position down, because removing an entry shifts those behind it.
  // For done = {2, 5}, position 5 goes first and 2 still names the same entry; the other way
  // round, 5 would name the former sixth.
  for (auto it = done.rbegin(); it != done.rend(); ++it) work.RemovePosition(*it);
  out.Append(work);
}

// The point of a vertex; the origin when it has none.
KyrMathPoint PointOf(KyrVertex* vertex) {
  KyrPoint* point = vertex->GetPoint();
  return point ? point->GetMathPoint() : KyrMathPoint();
}

// The loops among the located domains of a face, in order.
std::vector<KyrVqDomain*> LoopsOf(KyrFace* face) {
  // Null domains and those that are not loops are left out, so the result can be shorter than
  // DomainCount for the same face. Access counts from 0 here, unlike the lists, whose positions
  // start at 1.
  std::vector<KyrVqDomain*> loops;
  KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
  const KyrVqLocatedDomains* domains = vq ? vq->GetDomains() : nullptr;
  if (!domains) return loops;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains->Access(i, domain);
    if (domain && domain->CastToLoop()) loops.push_back(domain);
  }
  return loops;
}

int DomainCount(KyrFace* face) {
  KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
  const KyrVqLocatedDomains* domains = vq ? vq->GetDomains() : nullptr;
  return domains ? domains->Size() : 0;
}

}  // namespace

// ---- Collecting --------------------------------------------------------------------------

void KyrtfoJournalUtil::FindAllFirstGeometry(KyrOrxJournalList* journal,
                                             KyrListPtrKyrIOrxObject& out) {
  // The result replaces what `out` held, but an object named by several items appears once for
  // each of them.
  out.RemoveAll();
  for (KyrOrxJournalItem* item : ItemsOf(journal)) out.Append(item->GetFirstObjs());
}

void KyrtfoJournalUtil::FindAllLastGeometry(KyrOrxJournalList* journal,
                                            KyrListPtrKyrIOrxObject& out) {
  out.RemoveAll();
  for (KyrOrxJournalItem* item : ItemsOf(journal)) out.Append(item->GetLastObjs());
}

void KyrtfoJournalUtil::FindFirstGeometryFromModification(KyrOrxJournalList* journal,
                                                          KyrListPtrKyrIOrxObject& out) {
  out.RemoveAll();
  for (KyrOrxJournalItem* item : ItemsOf(journal))
    if (ModificationLike(item->GetType())) out.Append(item->GetFirstObjs());
}

void KyrtfoJournalUtil::FindAllDeletedGeometries(KyrOrxJournalList* journal,
                                                 KyrListPtrKyrIOrxObject& out) {
  if (!journal) Fail(__LINE__);
  out.RemoveAll();
  for (KyrOrxJournalItem* item : ItemsOf(journal))
    if (item->GetType() == Type::Deletion) out.Append(item->GetFirstObjs());
}

// Collects the after faces of items with at least two faces among their before objects, that is,
// merged faces. An item from {face, edge} to {face} does not count, one from {face, face} does. A
// face produced by two such items is listed twice.
void KyrtfoJournalUtil::FindFacesWithSeveralAncestors(KyrOrxJournalList* journal,
                                                      KyrListPtrKyrFace& out) {
  out.RemoveAll();
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    // A shortcut only: fewer than two before objects cannot contain two faces.
    if (firsts.Size() <= 1) continue;
    int faces = 0;
    for (KyrIOrxObject* object : firsts)
      if (dynamic_cast<KyrFace*>(object)) ++faces;
    if (faces <= 1) continue;
    for (KyrIOrxObject* object : item->GetLastObjs())
      if (auto* face = dynamic_cast<KyrFace*>(object)) out.Append(face);
  }
}

void KyrtfoJournalUtil::OriginalCellListFromDeletion(KyrOrxJournalList* journal,
                                                     KyrListPtrKyrCell& cells) {
  CellsOfItems(journal, cells, true, [](int type) { return type == Type::Deletion; });
}

void KyrtfoJournalUtil::OriginalCellListFromModification(KyrOrxJournalList* journal,
                                                         KyrListPtrKyrCell& cells) {
  CellsOfItems(journal, cells, true, ModificationLike);
}

void KyrtfoJournalUtil::OriginalCellListFromModificationOrderOnly(KyrOrxJournalList* journal,
                                                                  KyrListPtrKyrCell& cells) {
  CellsOfItems(journal, cells, true, [](int type) { return type == Type::Modification; });
}

void KyrtfoJournalUtil::ResultCellListFromCreation(KyrOrxJournalList* journal,
                                                   KyrListPtrKyrCell& cells) {
  CellsOfItems(journal, cells, false, [](int type) { return type == Type::Creation; });
}

void KyrtfoJournalUtil::ResultCellListFromCreationOrModification(KyrOrxJournalList* journal,
                                                                 KyrListPtrKyrCell& cells,
                                                                 int dimension) {
  // A dimension outside 0 to 3 switches the filter off. Inside the range the match is exact, so 3
  // does not also accept faces here, unlike in the counting methods such as
  // ComputeCreationOrderFromSameDimension.
  const bool any = dimension < 0 || dimension > 3;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    const int type = item->GetType();
    if (type != Type::Creation && type != Type::Modification && type != Type::Subdivision)
      continue;
    for (KyrIOrxObject* object : item->GetLastObjs()) {
      KyrListPtrKyrCell own;
      CellsOf(object, own);
      for (KyrCell* cell : own)
        if (any || CellDimension(cell) == dimension) AppendIfAbsent(cells, cell);
    }
  }
}

void KyrtfoJournalUtil::ResultFacesFromAbsorption(KyrOrxJournalList* journal, short* minimum,
                                                  KyrListPtrKyrFace* faces,
                                                  KyrListPtrKyrFace& out) {
  ResultFaces(journal, Type::Absorption, minimum, faces, out);
}

void KyrtfoJournalUtil::ResultFacesFromCreation(KyrOrxJournalList* journal, short* minimum,
                                                KyrListPtrKyrFace* faces, KyrListPtrKyrFace& out) {
  ResultFaces(journal, Type::Creation, minimum, faces, out);
}

void KyrtfoJournalUtil::ResultFacesFromModification(KyrOrxJournalList* journal, short* minimum,
                                                    KyrListPtrKyrFace* faces,
                                                    KyrListPtrKyrFace& out) {
  ResultFaces(journal, Type::Modification, minimum, faces, out);
}

// True when no item other than a deletion has a before object, which includes a journal without
// items. A before object that is not a cell manifold still makes the result false although it adds
// nothing to `out`, so an empty `out` does not imply true.
bool KyrtfoJournalUtil::OnlyFromNothing(KyrOrxJournalList* journal,
                                        KyrListPtrKyrCellManifold& out) {
  out.RemoveAll();
  bool nothing = true;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    if (item->GetType() == Type::Deletion || item->GetFirstObjs().Size() == 0) continue;
    nothing = false;
    for (KyrIOrxObject* object : item->GetFirstObjs())
      if (KyrCellManifold* manifold = AsCellManifold(object)) out.Append(manifold);
  }
  out.RemoveDuplicates();
  return nothing;
}

void KyrtfoJournalUtil::FindLastManifold(KyrOrxJournalList* journal,
                                         KyrListPtrKyrCellManifold& out, int request) {
  out.RemoveAll();
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    const int type = item->GetType();
    if (type == Type::Deletion) continue;
    bool used = false;
    // Requests 1 and 2 take every item that is not a deletion, 0 and 3 the modification-like ones,
    // 4 the creations. With another value no item is used and `out` stays empty.
    if (request == 1 || request == 2) used = true;
    if (request == 0 || request == 3) used = ModificationLike(type);
    if (request == 4) used = type == Type::Creation;
    if (!used) continue;
    for (KyrIOrxObject* object : item->GetLastObjs()) {
      if (!object) continue;
      KyrCellManifold* manifold = AsCellManifold(object);
      if (!manifold) {
        out.RemoveAll();
        break;
      }
      out.Append(manifold);
    }
  }
}

// Hands each first to the journal's own search and lets the answers gather in `out`, which is not
// emptied here. A null journal or a null entry ends in Fail; the entries before it have been
// searched by then.
void KyrtfoJournalUtil::FindLasts(KyrOrxJournalList* journal, const KyrListPtrKyrIOrxObject& firsts,
                                  KyrListPtrKyrIOrxObject& out, int request) {
  if (!journal) Fail(__LINE__);
  for (KyrIOrxObject* first : firsts) {
    if (!first) Fail(__LINE__);
    journal->FindLasts(first, out, request);
  }
}

void KyrtfoJournalUtil::FindLasts(KyrOrxJournalList* journal, const KyrListPtrKyrIOrxObject& firsts,
                                  KyrListPtrKyrIOrxObject& out, KyrOrxJournal::Type type) {
  if (!journal) Fail(__LINE__);
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    if (item->GetType() != type) continue;
    const KyrListPtrKyrIOrxObject& befores = item->GetFirstObjs();
    bool used;
    // A modification is used when exactly one of the firsts is among its before objects. For
    // before objects {A, B}, firsts {A, C} select the item, while {A, B} do not, since two are
    // named.
    if (type == Type::Modification) {
      int named = 0;
      for (KyrIOrxObject* first : firsts)
        if (befores.Locate(first) != 0) ++named;
      used = named == 1;
    } else {
      // For the other types the firsts must match the before objects as a whole, in any order: {A,
      // B} selects an item from {B, A} but not one from {A, B, C}. Empty firsts select the items
      // without before objects.
      used = firsts.Size() == befores.Size();
      for (KyrIOrxObject* first : firsts)
        if (befores.Locate(first) == 0) used = false;
    }
    if (used) out.Append(item->GetLastObjs());
  }
}

// Goes back from last cells to the cells they came from, through items between cell manifolds.
// Only one step is taken: the cells found are not searched for in turn. Lasts that no item lists
// on its after side are passed through unchanged at the end.
void KyrtfoJournalUtil::FindAllFirstGeometry(KyrOrxJournalList* journal,
                                             const KyrListPtrKyrCell& lasts,
                                             KyrListPtrKyrCell& out) {
  KyrListPtrKyrCell work = lasts;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    for (KyrIOrxObject* after : item->GetLastObjs()) {
      KyrCellManifold* manifold = AsCellManifold(after);
      if (!manifold) continue;
      KyrListPtrKyrCell cells;
      manifold->GetCells(cells);
      for (KyrCell* cell : cells) {
        // Taking the cell off the work list makes the first item that lists it the one that
        // answers for it. The before cells are added once per cell taken: if an item turns {F}
        // into {G, H} and both are wanted, F is appended twice.
        if (work.RemoveValue(cell) == 0) continue;
        for (KyrIOrxObject* before : item->GetFirstObjs())
          if (AsCellManifold(before)) CellsOf(before, out);
      }
    }
  }
  out.Append(work);
}

// No behaviour depends on the info number here: every item is used.
void KyrtfoJournalUtil::FindAllFirstGeometryFromLast(KyrOrxJournalList* journal,
                                                     const KyrListPtrKyrCell& lasts,
                                                     KyrListPtrKyrCell& out, int*) {
  // Works on cells standing directly in the items; cell manifolds are not opened. One wanted cell
  // among the after objects is enough to take all before cells of the item. Unlike the
  // FindAllFirstGeometry overload for cells, a last that no item produces adds nothing to `out`.
  KyrCellHashTable wanted, found;
  for (KyrCell* cell : lasts)
    if (cell) wanted.Insert(cell);
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    bool produces = false;
    for (KyrIOrxObject* after : item->GetLastObjs())
      if (auto* cell = dynamic_cast<KyrCell*>(after))
        if (wanted.Locate(cell)) produces = true;
    if (!produces) continue;
    for (KyrIOrxObject* before : item->GetFirstObjs())
      if (auto* cell = dynamic_cast<KyrCell*>(before)) found.Insert(cell);
  }
  for (int i = 0; i < found.Size(); ++i) out.Append(found.Get(i));
}

void KyrtfoJournalUtil::FindAllLastGeometryFromFirst(KyrOrxJournalList* journal,
                                                     const KyrListPtrKyrCell& firsts,
                                                     KyrListPtrKyrCell& out, int* number) {
  LastsFromFirsts(journal, firsts, out, number);
}

void KyrtfoJournalUtil::FindAllLastGeometryFromFirst(KyrOrxJournalList* journal,
                                                     const KyrListPtrKyrFace& firsts,
                                                     KyrListPtrKyrFace& out, int* number) {
  LastsFromFirsts(journal, firsts, out, number);
}

void KyrtfoJournalUtil::FindAllLastGeometryFromFirst_Old(KyrOrxJournalList* journal,
                                                         const KyrListPtrKyrFace& firsts,
                                                         KyrListPtrKyrFace& out) {
  // Here a first leaves the work list as soon as an item has turned it into a face, so later items
  // naming it add nothing. With items F to G and then F to H, the result is G, where
  // LastsFromFirsts gives G and H. Firsts without a produced face are appended at the end.
  KyrListPtrKyrFace work = firsts;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    for (KyrIOrxObject* before : item->GetFirstObjs()) {
      auto* face = dynamic_cast<KyrFace*>(before);
      const int position = face ? work.Locate(face) : 0;
      if (position == 0) continue;
      bool appended = false;
      for (KyrIOrxObject* after : item->GetLastObjs())
        if (auto* produced = dynamic_cast<KyrFace*>(after)) {
          out.Append(produced);
          appended = true;
        }
      if (appended) work.RemovePosition(position);
    }
  }
  out.Append(work);
}

// Gathers the before cells of every item that is not a keep. With `check` set, a face with a
// single image is left out when AreGeometricalyEqual finds the two different. Cells already in
// `cells` on entry are neither tested nor added again.
void KyrtfoJournalUtil::OriginalCellListFromNoKeep(KyrtfoPersistentContext& context,
                                                   KyrOrxJournalList* journal,
                                                   KyrListPtrKyrCell& cells, unsigned char check,
                                                   KyrListPtrKyrCell* notEqual) {
  if (!journal) return;
  KyrGeoFactory* factory = context.GetFactory(1);
  KyrSoftwareConfiguration* configuration = context.GetSoftwareConfiguration();
  KyrListPtrKyrCell unequal;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    if (item->GetType() == Type::Keep) continue;
    const KyrListPtrKyrIOrxObject& afters = item->GetLastObjs();
    for (KyrIOrxObject* before : item->GetFirstObjs()) {
      if (!before) continue;
      if (KyrCellManifold* manifold = AsCellManifold(before)) {
        KyrListPtrKyrCell own;
        manifold->GetCells(own);
        for (KyrCell* cell : own) {
          // Only accepted cells are skipped here. A face rejected for one item is tested again
          // when another item names it, and may then be accepted, in which case it stands in both
          // `cells` and the list of unequal ones.
          if (!cell || cells.Locate(cell) != 0) continue;
          bool taken = true;
          auto* face = dynamic_cast<KyrFace*>(cell);
          // The comparison needs an unambiguous image: one after object, a cell manifold with
          // exactly one cell, which is a face. In every other case the cell is taken without
          // comparison.
          if (check && face && afters.Size() == 1) {
            KyrCellManifold* image = AsCellManifold(afters[1]);
            KyrListPtrKyrCell imageCells;
            if (image) image->GetCells(imageCells);
            auto* imageFace = imageCells.Size() == 1 ? dynamic_cast<KyrFace*>(imageCells[1])
                                                     : nullptr;
            if (imageFace && !AreGeometricalyEqual(face, imageFace, factory, configuration)) {
              taken = false;
              AppendIfAbsent(unequal, cell);
            }
          }
          if (taken) AppendIfAbsent(cells, cell);
        }
        continue;
      }
      auto* cell = dynamic_cast<KyrCell*>(before);
      if (!cell || cells.Locate(cell) != 0) continue;
      bool taken = true;
      auto* face = dynamic_cast<KyrFace*>(cell);
      // The same test for journals that name cells directly: the single after object must itself
      // be a face, otherwise the cell is taken untested.
      if (check && face && afters.Size() == 1)
        if (auto* image = dynamic_cast<KyrFace*>(afters[1]))
          taken = AreGeometricalyEqual(face, image, factory, configuration);
      if (taken) AppendIfAbsent(cells, cell);
    }
  }
  if (unequal.Size() > 0 && notEqual) notEqual->Append(unequal);
}

// ---- Testing and counting ----------------------------------------------------------------

int KyrtfoJournalUtil::ComputeNbJournalItem(KyrOrxJournalList* journal) {
  // Counts every entry the journal's own iteration yields, whatever its type; Next(nullptr) gives
  // the first entry and a null result ends the walk. A null journal counts as 0.
  if (!journal) return 0;
  journal->Tass();
  int count = 0;
  for (KyrOrxJournal* entry = journal->Next(nullptr); entry; entry = journal->Next(entry)) ++count;
  return count;
}

int KyrtfoJournalUtil::ComputeNbJournalItemWithType(KyrOrxJournalList* journal,
                                                    KyrOrxJournal::Type type, int dimension) {
  int count = 0;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    if (item->GetType() != type) continue;
    // The value -1 switches the dimension filter off, and items without after objects, such as
    // deletions, are then counted too. Otherwise the first after object alone decides, and an item
    // whose first after object is missing or null is not counted.
    if (dimension != -1) {
      const KyrListPtrKyrIOrxObject& afters = item->GetLastObjs();
      if (afters.Size() == 0 || !afters[1] || DimensionOf(afters[1]) != dimension) continue;
    }
    ++count;
  }
  return count;
}

void KyrtfoJournalUtil::ComputeAbsorptionOrder(KyrOrxJournalList* journal, int& count) {
  count = 0;
  for (KyrOrxJournalItem* item : ItemsOf(journal))
    if (item->GetType() == Type::Absorption) ++count;
}

int KyrtfoJournalUtil::ComputeCreationOrderFromSameDimension(KyrOrxJournalList* journal,
                                                             int dimension) {
  // The kind of journal fixes the unit of the count: in a journal of cell manifolds a creation
  // adds the number of cells in its first after object, so a manifold of four faces adds 4; in a
  // journal of cells it adds 1.
  const bool manifolds = IsACellManifoldJournal(journal);
  int count = 0;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    if (item->GetType() != Type::Creation) continue;
    const KyrListPtrKyrIOrxObject& afters = item->GetLastObjs();
    const KyrListPtrKyrIOrxObject& befores = item->GetFirstObjs();
    KyrIOrxObject* after = afters.Size() > 0 ? afters[1] : nullptr;
    KyrIOrxObject* before = befores.Size() > 0 ? befores[1] : nullptr;
    const int da = DimensionOf(after);
    const int db = DimensionOf(before);
    // Only the first object of each side is compared. Vertices are excluded, and so is -1, since
    // two missing or unknown objects would otherwise agree in dimension.
    if (da != db || da == 0 || da == -1) continue;
    // A request for dimension 3 also accepts faces created from faces; the other dimensions must
    // match exactly.
    if (da != dimension && !(dimension == 3 && da == 2)) continue;
    if (manifolds) {
      KyrListPtrKyrCell cells;
      CellsOf(after, cells);
      count += cells.Size();
    } else {
      ++count;
    }
  }
  return count;
}

void KyrtfoJournalUtil::ComputeCreationOrderOfDimension(KyrOrxJournalList* journal, int dimension,
                                                        int& creations, int& withInfo,
                                                        int& numbers) {
  creations = withInfo = numbers = 0;
  std::set<int> distinct;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    // Only creations with exactly one after object count. If that object is a cell manifold, its
    // first cell stands for it, and an empty manifold is passed over.
    if (item->GetType() != Type::Creation || item->GetLastObjs().Size() != 1) continue;
    KyrIOrxObject* object = item->GetLastObjs()[1];
    KyrCell* cell = nullptr;
    if (KyrCellManifold* manifold = AsCellManifold(object)) {
      KyrListPtrKyrCell cells;
      manifold->GetCells(cells);
      if (cells.Size() == 0) continue;
      cell = cells[1];
    } else {
      cell = dynamic_cast<KyrCell*>(object);
    }
    if (!cell) continue;
    const int d = CellDimension(cell);
    // Dimensions 0 to 2 alone can be counted, so a request for 3 leaves all three results at 0.
    if (d != dimension || d < 0 || d > 2) continue;
    ++creations;
    if (KyrOrxJournalInfo* info = item->GetAssociatedInfo()) {
      ++withInfo;
      // The set reduces repeated info numbers to one. Four creations, three of them with the
      // numbers 5, 5 and 7 and one without info, give creations = 4, withInfo = 3 and numbers = 2.
      distinct.insert(info->GetNumber());
    }
  }
  numbers = static_cast<int>(distinct.size());
}

void KyrtfoJournalUtil::ComputeCreationOrderVsModifyOrder(KyrOrxJournalList* journal,
                                                          int dimension, int& creations,
                                                          int& modifications, int& deletions) {
  creations = modifications = deletions = 0;
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    const int type = item->GetType();
    // Modifications and deletions are counted whatever their dimension; `dimension` restricts only
    // the creations. As in ComputeCreationOrderFromSameDimension, 3 also accepts faces.
    if (ModificationLike(type)) {
      ++modifications;
    } else if (type == Type::Deletion) {
      ++deletions;
    } else if (type == Type::Creation) {
      const KyrListPtrKyrIOrxObject& afters = item->GetLastObjs();
      const int d = DimensionOf(afters.Size() > 0 ? afters[1] : nullptr);
      if (d == dimension || (dimension == 3 && d == 2)) ++creations;
    }
  }
}

// Deletions do not prevent a true result, but at least one creation of the dimension is required,
// so a journal without items gives false.
bool KyrtfoJournalUtil::OnlyCreationOrder(KyrOrxJournalList* journal, int dimension) {
  if (!journal) return false;
  int creations, modifications, deletions;
  ComputeCreationOrderVsModifyOrder(journal, dimension, creations, modifications, deletions);
  return creations > 0 && modifications == 0;
}

// The first item with any object decides for the whole journal, by its first after object or, if
// it has none, its first before object. This relies on a journal not mixing cells and cell
// manifolds. Without any object the answer is false.
bool KyrtfoJournalUtil::IsACellManifoldJournal(KyrOrxJournalList* journal) {
  for (KyrOrxJournalItem* item : ItemsOf(journal)) {
    const KyrListPtrKyrIOrxObject& afters = item->GetLastObjs();
    const KyrListPtrKyrIOrxObject& befores = item->GetFirstObjs();
    if (afters.Size() > 0) return AsCellManifold(afters[1]) != nullptr;
    if (befores.Size() > 0) return AsCellManifold(befores[1]) != nullptr;
  }
  return false;
}

int KyrtfoJournalUtil::GetTypeFromAfterObject(KyrIOrxObject* object, KyrOrxJournalList* journal) {
  if (!object || !journal) return 0;
  journal->Tass();
  std::vector<KyrOrxJournalItem*> entries;
  // The type is given only when the search answers 1. Several reports about the object give 0, as
  // does a single one that names it only on the before side.
  if (journal->SearchReportsAbout(object, &entries) != 1) return 0;
  KyrOrxJournalItem* item = entries.empty() ? nullptr : entries[0];
  if (!item) Fail(__LINE__);
  return item->HasLast(object) ? item->GetType() : 0;
}

// Looks for an item that leads from `before` to `after` with the given number. A number below -1
// asks for no check and gives true at once, though null arguments have already ended in Fail by
// then.
bool KyrtfoJournalUtil::RightOrder(KyrOrxJournalList* journal, KyrIOrxObject* before,
                                   KyrIOrxObject* after, int number) {
  if (!journal || !before || !after) Fail(__LINE__);
  if (number < -1) return true;
  journal->Tass();
  std::vector<KyrOrxJournalItem*> entries;
  journal->SearchReportsAbout(after, &entries);
  for (KyrOrxJournalItem* item : entries) {
    if (!item || !item->HasFirst(before) || !item->HasLast(after)) continue;
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    // With -1, an item without info or with a negative number fits. From 0 on, the item must carry
    // info with exactly that number.
    if (number == -1 ? (!info || info->GetNumber() < 0) : (info && info->GetNumber() == number))
      return true;
  }
  return false;
}

// Compares cheapest first: surfaces, number of domains, loops, vertices, then 2D boxes. The order
// of the faces matters: every vertex of `first` needs a counterpart in `second`, while `second`
// may have more, and the box of `first` must contain that of `second`.
bool KyrtfoJournalUtil::AreGeometricalyEqual(KyrFace* first, KyrFace* second,
                                             KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration) {
  // Mode 1 stops after the vertices, mode 2 goes on to the boxes. Without a configuration mode 2
  // applies.
  const int mode = configuration && configuration->GetOrxLevel("AreGeometricalyEqual") <
                                        KyrOrxVersionLevel_AreGeometricalyEqual_Level2
                       ? 1
                       : 2;
  KyrSurface* s1 = first->GetSurface();
  KyrSurface* s2 = second->GetSurface();
  if (s1 != s2) {
    if (!s1 || !s2) return false;
    if (!KyrIsAnExactImage(*s1, *s2, KyrMathTransformation())) return false;
  }
  if (DomainCount(first) != DomainCount(second)) return false;
  // Loops that the faces share are set aside; the others must match by their vertices.
  std::vector<KyrVqDomain*> loops1 = LoopsOf(first), loops2;
  for (KyrVqDomain* loop : LoopsOf(second)) {
    auto it = std::find(loops1.begin(), loops1.end(), loop);
    if (it != loops1.end())
      loops1.erase(it);
    else
      loops2.push_back(loop);
  }
  if (loops1.size() != loops2.size()) return false;
  // After the two loops, `a` holds the vertices found only in the first face and `b` those found
  // only in the second. With {V1, V2, V3} against {V2, V3, V4}, the shared ones cancel, leaving a
  // = {V1} and b = {V4} to be compared by position.
  KyrListPtrKyrCell a, b;
  for (KyrVqDomain* loop : loops1) {
    KyrListPtrKyrCell cells;
    loop->GetAllCells(cells, 0);
    a.Append(cells);
  }
  for (KyrVqDomain* loop : loops2) {
    KyrListPtrKyrCell cells;
    loop->GetAllCells(cells, 0);
    for (KyrCell* vertex : cells)
      if (a.RemoveValue(vertex) == 0) b.Append(vertex);
  }
  // With fewer candidates than vertices to match, the pairing below could not succeed.
  if (a.Size() > b.Size()) return false;
  // The distance test is strict, so without a factory the resolution of 0 lets no pair match; the
  // faces must then share all vertices of `first` as objects.
  const double resolution = factory ? factory->GetResolution() : 0.0;
  for (int i = a.Size(); i >= 1; --i) {
    auto* va = dynamic_cast<KyrVertex*>(a[i]);
    if (!va) Fail(__LINE__);
    const KyrMathPoint pa = PointOf(va);
    bool twin = false;
    // The search goes on after a match, so every vertex of `b` within the resolution is used up by
    // this one. Walking downwards keeps the positions still to be visited valid after a removal.
    for (int j = b.Size(); j >= 1; --j) {
      auto* vb = dynamic_cast<KyrVertex*>(b[j]);
      if (!vb) Fail(__LINE__);
      if (pa.SquareDistanceTo(PointOf(vb)) < resolution * resolution) {
        b.RemovePosition(j);
        twin = true;
      }
    }
    if (twin) a.RemovePosition(i);
  }
  if (a.Size() != 0) return false;
  // Surplus vertices in `b` are not a difference by themselves: one is accepted outright. For
  // example, four vertices against the same four plus one give true, while two extra ones leave
  // the decision to the boxes in mode 2.
  if (b.Size() < 2 || mode == 1) return true;
  // The boxes are compared only for faces on the same surface object; for an exact image on
  // another surface the vertex match settles it.
  if (s1 != s2) return true;
  const KyrSurLimits* box1 = first->Get2DBoundingBox();
  const KyrSurLimits* box2 = second->Get2DBoundingBox();
  // The containment allows a margin of ten resolutions. If either box is missing the faces count
  // as different, and the tags of both are traced, with 0 for a face without implementation.
  if (box1 && box2 && box1->IsContaining(*box2, 10.0 * resolution)) return true;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const KyrOrxObject* i1 = first->GetImpl(0);
  const KyrOrxObject* i2 = second->GetImpl(0);
  out.Printf("KyrtfoJournalUtil::AreGeometricalyEqual UBBox Face1: %d - Face2: %d\n",
             i1 ? i1->GetPersistentTag() : 0, i2 ? i2->GetPersistentTag() : 0);
  return false;
}

bool KyrtfoJournalUtil::AreTwinVertices(KyrVertex* first, KyrVertex* second, double tolerance) {
  if (!first || !second) Fail(__LINE__);
  // Comparing squares avoids a square root. The test is strict, so a tolerance of 0 gives false
  // even for coincident points; with 0.5, the squared distance must be below 0.25.
  return PointOf(first).SquareDistanceTo(PointOf(second)) < tolerance * tolerance;
}

// Tells whether a cell of `list` uses the very geometry object of the one cell in `single`.
// Identity is compared, not shape, so two equal but separate geometries do not match. An empty
// `list`, a `single` without exactly one entry or a cell without geometry gives false.
bool KyrtfoJournalUtil::ContainSameGeometry(const KyrListPtrKyrIOrxObject& list,
                                            const KyrListPtrKyrIOrxObject& single) {
  if (list.Size() == 0 || single.Size() != 1) return false;
  auto* cell = dynamic_cast<KyrCell*>(single[1]);
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  KyrGeometry* geometry = vq ? vq->GetGeometry() : nullptr;
  if (!geometry) return false;
  for (KyrIOrxObject* object : list) {
    KyrVqCell* other = KyrOrxTopologyImpl::GetImplementVqCell(dynamic_cast<KyrCell*>(object));
    if (other && other->GetGeometry() == geometry) return true;
  }
  return false;
}
