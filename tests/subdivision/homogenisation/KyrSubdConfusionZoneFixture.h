#pragma once

// The linked-vertex fixture with confused edges (zones) over its edge, for the tests of the
// homogenisation of confusions.

#include "KyrEdgeCurve.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

class KyrSubdConfusionZoneFixture : public KyrSubdLinkedVertexFixture {
 protected:
  /// A confused edge over [a, b] of the edge (at `ta` and `tb` on the line), on a model edge of
  /// its own over the same line.
  KyrSubdConfusedEdge* Zone(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b, double ta,
                            double tb) {
    return ZoneOn(curve_, pline_, a, b, Point(ta), Point(tb));
  }
  /// A confused edge over [a, b] of the edge on `support` (the p-curve of `curve`), from
  /// `start` to `end`, on a model edge of its own over `curve`.
  KyrSubdConfusedEdge* ZoneOn(KyrEdgeCurve* curve, KyrPCurve* support, KyrSubdIntersectionVertex* a,
                              KyrSubdIntersectionVertex* b, KyrPointOnEdgeCurve* start,
                              KyrPointOnEdgeCurve* end) {
    auto* zone = new KyrSubdConfusedEdge();
    KyrVqEdge* model = ModelEdge();
    model->SetGeometry(curve, 1);
    model->LinkOccurence(zone);
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    edge_->LinkIsoDimContent(zone, 0);
    zone->CreateLimitVertices(support, a, b, KyrSubdBooleanTrue);
    zone->GetStart()->SetSupportPoint(start);
    zone->GetEnd()->SetSupportPoint(end);
    return zone;
  }
  /// Takes every zone off `edge` and off its model edge; the zone goes with its limit
  /// vertices, which let go of their intersection vertices.
  static void ReleaseZones(KyrSubdEdge* edge) {
    while (edge->GetIsoDimContentsCount() > 0) {
      KyrSubdOccurence* zone = edge->GetIsoDimContents()->Data()[0];
      if (KyrVqCell* model = zone->GetClass()) model->RemoveOccurence(zone, 0);
      edge->UnlinkIsoDimContent(zone, 0);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(zone);
    }
  }
};
