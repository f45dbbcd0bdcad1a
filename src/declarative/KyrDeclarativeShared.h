#pragma once

// Small readings that the navigators share (the base navigator, the adjacency and the bounding
// cells of the declarative navigator): the dimension of a cell seen as an object.

#include "KyrIOrxObject.h"
#include "KyrOrxTopologyImpl.h"

namespace KyrDeclarativeShared {

/// The dimension of the cell `object` by its implementation: 0 to 3 for a vertex, an edge, a
/// face or a volume; -1 for null or another object.
inline int DimensionOf(const KyrIOrxObject* object) {
  if (!object) return -1;
  // The implementation codes by dimension, asked in that order.
  static constexpr unsigned kCodes[] = {KyrOrxTopologyImpl::kVertexCode,
                                        KyrOrxTopologyImpl::kEdgeCode,
                                        KyrOrxTopologyImpl::kFaceCode,
                                        KyrOrxTopologyImpl::kVolumeCode};
  for (int dimension = 0; dimension < 4; ++dimension)
    if (object->IsImplementationOfType(kCodes[dimension])) return dimension;
  return -1;
}

}  // namespace KyrDeclarativeShared
