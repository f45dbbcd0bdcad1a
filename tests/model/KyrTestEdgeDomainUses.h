#pragma once

// The uses of an edge domain as the model tests compare them.

#include <utility>
#include <vector>

#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

namespace KyrTestEdgeDomainUses {

/// The model edges of the uses of `domain` read by index, with their orientations.
inline std::vector<std::pair<KyrVqEdge*, short>> Uses(KyrVqEdgeDomain* domain) {
  std::vector<std::pair<KyrVqEdge*, short>> uses;
  const int n = domain->GetNbCellUses();
  for (int i = 1; i <= n; ++i) {
    short orientation = 0;
    KyrVqEdge* edge = domain->GetCellImplGeom(i, &orientation);
    uses.emplace_back(edge, orientation);
  }
  return uses;
}

}  // namespace KyrTestEdgeDomainUses
