#include "KyrVqScanGetNeighborCell.h"

#include "KyrVqScanReachedCell.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanGetNeighborCell, kyrorxPoolTEMP, 3)

KyrVqScanGetNeighborCell::KyrVqScanGetNeighborCell(KyrVqTopology* root) : root_(root) {}

KyrVqScanGetNeighborCell::~KyrVqScanGetNeighborCell() = default;

const char* KyrVqScanGetNeighborCell::IsA() const { return "KyrVqScanGetNeighborCell"; }

// The upper path starts at the first object above the root and ends at the reached cell; the
// object above the root is the domain of the use when the path has more than one level.
int KyrVqScanGetNeighborCell::enableGetUpperPath(int depth) {
  short orientation = 2;
  KyrVqTopology* reached = KyrVqScanReachedCell(*this, root_, depth, &orientation);
  if (!reached) return 0;
  for (Entry& entry : entries_) {
    if (entry.cell != reached) continue;
    if (entry.orientation != orientation) entry.orientation = 2;
    return 0;
  }
  entries_.push_back({reached, orientation});
  return 0;
}
