#include "KyrVqScanGetNeighborCell.h"

#include "KyrOrxnull.h"
#include "KyrVqDecodePath.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanGetNeighborCell, kyrorxPoolTEMP, 3)

KyrVqScanGetNeighborCell::KyrVqScanGetNeighborCell(KyrVqTopology* root) : root_(root) {}

KyrVqScanGetNeighborCell::~KyrVqScanGetNeighborCell() = default;

const char* KyrVqScanGetNeighborCell::IsA() const { return "KyrVqScanGetNeighborCell"; }

// The upper path starts at the first object above the root and ends at the reached cell; the
// object above the root is the domain of the use when the path has more than one level.
int KyrVqScanGetNeighborCell::enableGetUpperPath(int depth) {
  KyrVqTopology* path[kMaxPathLength] = {};
  KyrVqLinkType links[kMaxPathLength];
  if (depth <= 0 || !GetUpperPath(depth, path, links)) {
    KyrOrxnull();
    return 0;
  }
  KyrVqTopology* reached = path[depth - 1];
  if (!reached || reached->IsDomain() || reached->IsBody()) {
    KyrOrxnull();
    return 0;
  }
  KyrVqTopology* domain = depth >= 2 && path[0]->IsDomain() ? path[0] : nullptr;
  short orientation = 2;
  KyrVqDecodePath(root_, reached, domain, links[0], &orientation, nullptr, 0);
  for (Entry& entry : entries_) {
    if (entry.cell != reached) continue;
    if (entry.orientation != orientation) entry.orientation = 2;
    return 0;
  }
  entries_.push_back({reached, orientation});
  return 0;
}
