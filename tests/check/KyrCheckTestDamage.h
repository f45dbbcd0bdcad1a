#pragma once

// Damage done to a valid model so that the checks have something to find.

#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace KyrCheckTestDamage {

/// Makes the start vertex of `edge` forget the edge above it while the edge still names the
/// vertex: the check-up then finds "IsMadeOf.incomplete" with the objects (edge, vertex).
/// Answers that vertex, null (nothing done) for an edge without a start vertex.
inline KyrVqVertex* BreakStartOf(KyrVqEdge* edge) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  if (!start) return nullptr;
  for (int i = 0; i < start->GetNumberOfUpwardLinks(1); ++i) {
    KyrVqTopology* above = nullptr;
    KyrVqLinkType link{};
    start->GetUpwardLink(i, above, link);
    if (above == edge) {
      start->RemoveUpwardLink(edge, link);
      break;
    }
  }
  return start;
}

}  // namespace KyrCheckTestDamage
