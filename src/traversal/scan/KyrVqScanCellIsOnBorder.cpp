/*
 * Tells a single path between two topologies from several, keeping only the first. Both callbacks
 * share one counter and one pair of arrays, which are not reset, so an object serves a single
 * walk.
 */
#include "KyrVqScanCellIsOnBorder.h"

#include "KyrVqTopology.h"

KyrVqScanCellIsOnBorder::~KyrVqScanCellIsOnBorder() = default;

const char* KyrVqScanCellIsOnBorder::IsA() const { return "KyrVqScanCellIsOnBorder"; }

int KyrVqScanCellIsOnBorder::enableGetLowerPath(int depth) {
  // The first call sees 0 and goes on; the second sees 1, leaves paths_ at 2 and stops before the
  // kept path could be overwritten.
  if (paths_++ > 0) return 1;
  if (depth <= 0 || depth > kMaxPathLength || !GetLowerPath(depth, topologies_, links_)) return 0;
  KyrVqInvertPath(depth, topologies_, links_);
  length_ = depth;
  return 0;
}

int KyrVqScanCellIsOnBorder::enableGetUpperPath(int depth) {
  if (paths_++ > 0) return 1;
  if (depth <= 0 || depth > kMaxPathLength || !GetUpperPath(depth, topologies_, links_)) return 0;
  length_ = depth;
  return 0;
}

KyrVqTopology* KyrVqScanCellIsOnBorder::GetPathTopology(int i) const {
  return i >= 0 && i < length_ ? topologies_[i] : nullptr;
}

KyrVqLinkType KyrVqScanCellIsOnBorder::GetPathLink(int i) const {
  return i >= 0 && i < length_ ? links_[i] : KyrVqLinkType();
}
