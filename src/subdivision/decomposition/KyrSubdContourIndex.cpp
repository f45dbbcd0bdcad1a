/*
 * Narrows down which children of a region can hold a point, or have their first point in a box,
 * with a hash grid of square cells. Add makes an entry for each child and files its point and,
 * once known, its box; FindHolders and FindHeld then read the cells. The cell side is fixed by the
 * first usable box, and points seen before that wait for it. Removal only marks an entry dead, and
 * the lists and cells drop it when they are next pruned.
 */
#include "KyrSubdContourIndex.h"

#include <algorithm>
#include <cmath>

#include "KyrSubdContour.h"
#include "KyrSubdPath.h"

namespace {
// A box over more cells than this on one side is kept aside.
constexpr int64_t kWideCells = 8;
// Cell indices beyond this leave the point or box without cell.
constexpr double kCellRange = 1.0e9;

bool InOrder(const KyrSubdContourIndex::Entry* a, const KyrSubdContourIndex::Entry* b) {
  return a->order < b->order;
}

// Keeps the live entries of `list` that `keep` accepts, dropping the others from it.
template <typename Keep>
void Prune(std::vector<KyrSubdContourIndex::Entry*>& list, Keep keep) {
  // The live test comes first, so keep never sees a removed entry and cannot reach a child that
  // has left the region.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](KyrSubdContourIndex::Entry* e) { return !e->live || !keep(e); }),
             list.end());
}
}  // namespace

uint64_t KyrSubdContourIndex::Key(int64_t i, int64_t j) {
  // The narrowing to 32 bits keeps a negative j from spilling its sign into the half of i: i = 1,
  // j = -1 gives 0x1FFFFFFFF. CellOf keeps both indices within 32 bits, so distinct cells have
  // distinct keys.
  return (static_cast<uint64_t>(i) << 32) ^ static_cast<uint64_t>(static_cast<uint32_t>(j));
}

bool KyrSubdContourIndex::CellOf(double u, double v, int64_t& i, int64_t& j) const {
  if (!(cell_ > 0.0)) return false;
  // Rounding down rather than toward zero keeps the cells equal in size across the origin: with
  // side 1, -0.5 falls in cell -1 and 0.5 in cell 0.
  const double cu = std::floor(u / cell_);
  const double cv = std::floor(v / cell_);
  // Written as a negated comparison so that NaN is refused too, before the conversion to an
  // integer.
  if (!(std::fabs(cu) < kCellRange) || !(std::fabs(cv) < kCellRange)) return false;
  i = static_cast<int64_t>(cu);
  j = static_cast<int64_t>(cv);
  return true;
}

void KyrSubdContourIndex::Add(KyrSubdContourMax* child) {
  auto owned = std::make_unique<Entry>();
  Entry* entry = owned.get();
  entries_.push_back(std::move(owned));
  entry->child = child;
  entry->order = next_++;
  entry->withRegions = child->_Regions.GetCount() + child->_AdoptedRegions.GetCount() != 0;
  of_[child] = entry;
  unreset_.push_back(entry);
  if (entry->withRegions) {
    ++withRegions_;
    unboxed_.push_back(entry);
    Refresh(entry);
  }
  if (child->_Path && child->_Path->GetPlacingFirstPoint(entry->point)) {
    entry->pointed = true;
    PlacePoint(entry);
  } else {
    unplaced_.push_back(entry);
  }
}

void KyrSubdContourIndex::Remove(KyrSubdContourMax* child) {
  const auto found = of_.find(child);
  if (found == of_.end()) return;
  Entry* entry = found->second;
  // The entry object stays in entries_ because the lists and cells may still hold raw pointers to
  // it.
  entry->live = false;
  if (entry->withRegions) --withRegions_;
  of_.erase(found);
}

KyrSubdContourIndex::Entry* KyrSubdContourIndex::Find(KyrSubdContourMax* child) {
  const auto found = of_.find(child);
  return found == of_.end() ? nullptr : found->second;
}

void KyrSubdContourIndex::Refresh(Entry* entry) {
  if (entry->boxed || !entry->withRegions) return;
  KyrSubdContourMax* child = entry->child;
  // A contour that contains all is never answered OUT from a box.
  if (child->_ContainsAll == 1 || !child->_Path) return;
  if (!child->_Path->GetPlacingOutsideBox(entry->box, entry->tolerance)) return;
  // The entry may still be in unboxed_ here; FindHolders prunes that list before copying it, so
  // the entry is not found twice.
  entry->boxed = true;
  PlaceBox(entry);
}

void KyrSubdContourIndex::SetCell(const KyrSurLimits& box, double tolerance) {
  if (cell_ > 0.0 || box.IsEmpty()) return;
  double lowU, lowV, highU, highV;
  box.GetExtremities(lowU, lowV, highU, highV);
  const double side = std::max(highU - lowU, highV - lowV) + 2.0 * tolerance;
  // A 2 by 1 box with tolerance 0.5 gives a side of 3, so that box, once widened, spans about two
  // cells at most each way. A zero or non-finite side falls back to 1.
  cell_ = std::isfinite(side) && side > 0.0 ? side : 1.0;
  std::vector<Entry*> waiting;
  waiting.swap(waiting_);
  for (Entry* entry : waiting)
    if (entry->live) PlacePoint(entry);
}

void KyrSubdContourIndex::PlaceBox(Entry* entry) {
  // An empty box holds no point: the entry goes into no cell.
  if (entry->box.IsEmpty()) return;
  double lowU, lowV, highU, highV;
  entry->box.GetExtremities(lowU, lowV, highU, highV);
  const double t = entry->tolerance;
  SetCell(entry->box, t);
  // The same widening as the box's containment test, so that a point it holds falls in a cell
  // of the box.
  int64_t i0, j0, i1, j1;
  // A difference of 7 means 8 cells and is still filed; 8 means 9 cells and goes to wide_. One
  // entry is thus written to at most 64 cells.
  if (!CellOf(lowU - t, lowV - t, i0, j0) || !CellOf(highU + t, highV + t, i1, j1) ||
      i1 - i0 >= kWideCells || j1 - j0 >= kWideCells) {
    wide_.push_back(entry);
    return;
  }
  for (int64_t i = i0; i <= i1; ++i)
    for (int64_t j = j0; j <= j1; ++j) boxCells_[Key(i, j)].push_back(entry);
}

void KyrSubdContourIndex::PlacePoint(Entry* entry) {
  if (!(cell_ > 0.0)) {
    waiting_.push_back(entry);
    return;
  }
  int64_t i, j;
  if (!CellOf(entry->point.GetU(), entry->point.GetV(), i, j)) {
    unplaced_.push_back(entry);
    return;
  }
  pointCells_[Key(i, j)].push_back(entry);
}

void KyrSubdContourIndex::FindHolders(const KyrSurParam* point, std::vector<Entry*>& found,
                                      int& all) {
  found.clear();
  all = withRegions_;
  Prune(unboxed_, [](Entry* e) { return !e->boxed; });
  int64_t i, j;
  if (!point || !CellOf(point->GetU(), point->GetV(), i, j)) {
    // Without a cell for the point no child can be ruled out, so the answer is each live child
    // with regions. entries_ is already in order and needs no sort.
    for (const auto& entry : entries_)
      if (entry->live && entry->withRegions) found.push_back(entry.get());
    return;
  }
  // An entry with a known box is either in wide_ or in cells, and a cell lists it once, so the
  // three sources give no duplicates.
  found = unboxed_;
  Prune(wide_, [](Entry*) { return true; });
  found.insert(found.end(), wide_.begin(), wide_.end());
  const auto cell = boxCells_.find(Key(i, j));
  if (cell != boxCells_.end()) {
    Prune(cell->second, [](Entry*) { return true; });
    found.insert(found.end(), cell->second.begin(), cell->second.end());
  }
  std::sort(found.begin(), found.end(), InOrder);
}

void KyrSubdContourIndex::FindHeld(const KyrSurLimits& box, double tolerance, uint64_t order,
                                   std::vector<Entry*>& found) {
  found.clear();
  SetCell(box, tolerance);
  auto after = [order](Entry* e) { return e->live && e->order > order; };
  double lowU, lowV, highU, highV;
  box.GetExtremities(lowU, lowV, highU, highV);
  int64_t i0, j0, i1, j1;
  // The grid is used only when the widened box covers no more cells than there are live children:
  // 3 by 3 cells with 8 children walks the entries instead.
  const bool cells = !box.IsEmpty() && CellOf(lowU - tolerance, lowV - tolerance, i0, j0) &&
                     CellOf(highU + tolerance, highV + tolerance, i1, j1) &&
                     static_cast<double>(i1 - i0 + 1) * static_cast<double>(j1 - j0 + 1) <=
                         static_cast<double>(of_.size());
  if (!cells) {
    for (const auto& entry : entries_)
      if (after(entry.get())) found.push_back(entry.get());
    return;
  }
  // These entries have no cell to look up, so they are offered whatever the box.
  for (std::vector<Entry*>* list : {&unplaced_, &waiting_}) {
    Prune(*list, [](Entry*) { return true; });
    for (Entry* e : *list)
      if (after(e)) found.push_back(e);
  }
  for (int64_t i = i0; i <= i1; ++i)
    for (int64_t j = j0; j <= j1; ++j) {
      const auto cell = pointCells_.find(Key(i, j));
      if (cell == pointCells_.end()) continue;
      Prune(cell->second, [](Entry*) { return true; });
      for (Entry* e : cell->second)
        if (after(e)) found.push_back(e);
    }
  std::sort(found.begin(), found.end(), InOrder);
}

void KyrSubdContourIndex::ResetOthers(uint64_t order, const std::vector<Entry*>& found) {
  // Each entry is reset at most once and then leaves the list; those up to `order` or in `found`
  // stay for a later call. The binary search needs `found` sorted by order, and since orders are
  // unique a match is the same entry.
  Prune(unreset_, [&](Entry* e) {
    if (e->reset) return false;
    if (e->order <= order || std::binary_search(found.begin(), found.end(), e, InOrder))
      return true;
    if (e->child->_Path) e->child->_Path->ResetPositions();
    e->reset = true;
    return false;
  });
}
