#include "KyrVqScanBoundedTopObjects.h"

#include "KyrTopology.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanBoundedTopObjects, kyrorxPoolTEMP, 3)

KyrVqScanBoundedTopObjects::KyrVqScanBoundedTopObjects(KyrVqTopology* root, KyrTopology** objects,
                                                       short* orientations, int size,
                                                       KyrDomain** domains,
                                                       KyrGeometry** geometries,
                                                       KyrVqTopology* target, unsigned char option)
    : KyrVqScanBoundaryTopObjects(root, objects, orientations, size, domains, geometries),
      target_(target),
      option_(option) {
  matches_.reserve(4);
}

KyrVqScanBoundedTopObjects::~KyrVqScanBoundedTopObjects() = default;

const char* KyrVqScanBoundedTopObjects::IsA() const { return "KyrVqScanBoundedTopObjects"; }

// The upper path starts at the root's first owner and ends at the matched top object; the
// domain of the use is its first level, when that level is a domain and not the end.
int KyrVqScanBoundedTopObjects::enableGetUpperPath(int depth) {
  KyrVqTopology* path[kMaxPathLength] = {};
  KyrVqLinkType links[kMaxPathLength];
  if (depth <= 0 || !GetUpperPath(depth, path, links)) return 0;
  KyrVqTopology* matched = path[depth - 1];
  if (depth >= 2 && !path[0]->IsDomain()) {
    // Reached through a cell above the root (a vertex in a face through an edge of a loop):
    // the domain of the use is the level just below the matched object.
    RecordThroughCells(path[depth - 2]);
  } else {
    KyrVqTopology* domain = depth >= 2 ? path[0] : nullptr;
    Record(root_, matched, domain, links[0]);
  }
  matches_.back().object = static_cast<KyrTopology*>(matched->GetInterface());
  return option_ ? 1 : 0;
}

// From the target down to the root: the root ends the path, the domain is the level above it.
int KyrVqScanBoundedTopObjects::enableGetLowerPath(int depth) {
  KyrVqTopology* path[kMaxPathLength] = {};
  KyrVqLinkType links[kMaxPathLength];
  if (depth <= 0 || !GetLowerPath(depth, path, links)) return 0;
  if (depth >= 2 && !path[depth - 2]->IsDomain()) {
    // The root hangs under a cell, not a domain, of the target (a vertex under an edge of a
    // loop of the face): the domain of the use is the first level below the target.
    RecordThroughCells(path[0]);
  } else {
    KyrVqTopology* domain = depth >= 2 ? path[depth - 2] : nullptr;
    Record(root_, target_, domain, links[depth - 1]);
  }
  matches_.back().object = target_ ? static_cast<KyrTopology*>(target_->GetInterface()) : nullptr;
  return option_ ? 1 : 0;
}
