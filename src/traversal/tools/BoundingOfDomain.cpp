/*
 * Finds free borders by counting meetings. A first pass walks the boundary of each cell of the
 * working dimension and counts, in a table kept by the object, how often each cell one dimension
 * below is met; a second pass collects those whose counter is 1. The domain form tests the
 * domain's own cells and drops a counter at two meetings. The list form walks the boundaries again
 * and lets counters grow, so a cell met three times is free in the first form and not in the
 * second.
 */
#include "BoundingOfDomain.h"

#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

namespace {

// The dimension of the model cell behind `cell`, -1 when it is not a cell of this model.
short DimensionOf(KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

}  // namespace

BoundingOfDomain::BoundingOfDomain(KyrDomain* domain)
    : domain_(domain), key_(static_cast<unsigned int>(KyrGiveUniqueAttributeKey())) {}

BoundingOfDomain::~BoundingOfDomain() { domain_ = nullptr; }

void BoundingOfDomain::CountBoundingOfCell(short dimension, KyrCell* cell, int& newCounters,
                                           int& sharedCells, unsigned char removeAtTwo) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrBoundaryIterator* it = impl->CreateBoundaryIterator();
  if (!it) return;
  short side = 0;
  KyrDomain* domain = nullptr;
  int newDomain = 0;
  for (KyrCell* bounding = it->Next(&side, &domain, &newDomain); bounding;
       bounding = it->Next(&side, &domain, &newDomain)) {
    if (DimensionOf(bounding) != dimension - 1) continue;
    auto found = counters_.find(bounding);
    if (found == counters_.end()) {
      found = counters_.emplace(bounding, 0).first;
      ++newCounters;
    }
    // Two triangles sharing one edge give 6 meetings, 5 new counters and 1 shared cell, so Run
    // gets 5 - 1 = 4 free borders. The test is for exactly 2, so a counter that goes on to 3 is
    // not counted as shared twice.
    if (++found->second == 2) {
      ++sharedCells;
      // After this a third meeting starts afresh: newCounters is 2, sharedCells 1 and the counter
      // 1, which makes the cell free again.
      if (removeAtTwo) counters_.erase(found);
    }
  }
  delete it;
}

void BoundingOfDomain::Run() {
  KyrVqDomain* impl = domain_ ? KyrOrxTopologyImpl::GetImplementVqDomain(domain_) : nullptr;
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const short dimension = impl->GetDimension();
  KyrListPtrKyrCell all;
  // The one list serves both passes: its cells of the domain's dimension are counted, then those
  // one dimension below are tested.
  impl->GetAllCells(all, -1);
  int newCounters = 0;
  int sharedCells = 0;
  for (int i = 1; i <= all.Size(); ++i)
    if (DimensionOf(all[i]) == dimension)
      CountBoundingOfCell(dimension, all[i], newCounters, sharedCells, 1);
  numberOfFreeBorders_ = newCounters - sharedCells;
  if (numberOfFreeBorders_ >= 1)
    for (int i = 1; i <= all.Size(); ++i) CheckForFreeBorder(all[i], dimension - 1);
  // A cell met an even number of times above two keeps no counter; anything left is dropped so
  // that no cell keeps one after the run.
  counters_.clear();
}

void BoundingOfDomain::Run(KyrListPtrKyrCell& cells) {
  if (cells.Size() == 0 || !cells[1]) return;
  const short dimension = DimensionOf(cells[1]);
  int newCounters = 0;
  int sharedCells = 0;
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (DimensionOf(cells[i]) == dimension)
      CountBoundingOfCell(dimension, cells[i], newCounters, sharedCells, 0);
  }
  numberOfFreeBorders_ = newCounters - sharedCells;
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i]) BoundingOfCell(dimension, cells[i]);
  counters_.clear();
}

void BoundingOfDomain::GetCells(KyrListPtrKyrCell& cells) const { cells.Append(cells_); }

void BoundingOfDomain::BoundingOfCell(short dimension, KyrCell* cell) {
  if (DimensionOf(cell) != dimension) return;
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  KyrBoundaryIterator* it = impl ? impl->CreateBoundaryIterator() : nullptr;
  if (!it) return;
  short side = 0;
  KyrDomain* domain = nullptr;
  int newDomain = 0;
  for (KyrCell* bounding = it->Next(&side, &domain, &newDomain); bounding;
       bounding = it->Next(&side, &domain, &newDomain))
    CheckForFreeBorder(bounding, dimension - 1);
  delete it;
}

void BoundingOfDomain::CheckForFreeBorder(KyrCell* cell, short dimension) {
  if (DimensionOf(cell) != dimension) return;
  auto found = counters_.find(cell);
  if (found == counters_.end()) return;
  if (found->second == 1) cells_.Append(cell);
  // The counter goes whatever its value, so meeting the same cell again in this pass finds nothing
  // and cannot append it twice.
  counters_.erase(found);
}
