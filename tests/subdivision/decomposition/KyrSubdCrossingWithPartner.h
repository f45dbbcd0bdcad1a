#pragma once

// An intersection edge crossing an edge curve of a graph web, whose start vertex is linked across
// the intersection to a partner vertex held by another edge curve, all of it on the test's stack.

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"

namespace KyrSubdGraphTest {

/// The crossing of an edge curve between the model vertices `from` and `to` of a web, held by
/// the edge curve `surviving`: the intersection vertex at its start stands in the corner 1 of a
/// confusion limit and is linked across the intersection to a partner vertex that `surviving`
/// holds and that is bound to it on both sides.
struct CrossingWithPartner {
  /// Lays the crossing on `curve`.
  void Make(Web& web, KyrSubdEdgeCurve* curve, int from, int to, KyrSubdEdgeCurve* surviving) {
    crossing.SetContainer(surviving);
    start.SetClass(web.V(from));
    end.SetClass(web.V(to));
    crossing.SetStart(&start);
    crossing.SetEnd(&end);
    curve->SetInter(&crossing);
    start.GetTwinData()->SetInter(&iv);
    iv.ReplaceConfusionLimit(1, &limit);
    iv.SetInterLink(&partner);
    partner.SetInterLink(&iv);
    partner.SetBoundingLink(1, &iv);
    partner.SetBoundingLink(-1, &iv);
    partner.SetContainer(surviving);
  }
  /// The objects let go of each other before they go (the crossed curve's link to the crossing
  /// is the caller's).
  void Release() {
    start.GetTwinData()->SetInter(nullptr);
    iv.ReplaceConfusionLimit(1, nullptr);
    iv.SetInterLink(nullptr);
    partner.SetInterLink(nullptr);
    partner.SetBoundingLink(1, nullptr);
    partner.SetBoundingLink(-1, nullptr);
    crossing.SetStart(nullptr);
    crossing.SetEnd(nullptr);
    start.SetClass(nullptr);
    end.SetClass(nullptr);
  }

  KyrSubdIntersectionEdge crossing;
  KyrSubdBoundingVertex start{1}, end{1};
  KyrSubdIntersectionVertex iv, partner;
  KyrSubdConfusionLimitVertex limit;
};

}  // namespace KyrSubdGraphTest
