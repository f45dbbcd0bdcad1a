#pragma once

// The fixture of the homogenisation tests of confusions: confused edges on edge curves along
// the line of the linked-vertex fixture, each on a model edge of its own or a shared one, with
// their intersection-edge partners; all of them are unlinked and collected at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

// Confused edges on edge curves along the fixture's line, each on a model edge of its own
// (or on a shared one), with both limits on points of the line.
class KyrSubdConfusionHomogenizeTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    for (KyrSubdConfusedEdge* zone : zones_) {
      if (zone->GetReport()) zone->LeaveReportRing();
      if (KyrSubdEdge* partner = zone->GetConfusedEdge()) {
        partner->SetConfusedEdge(nullptr);
        zone->SetConfusedEdge(nullptr);
      }
      if (KyrVqEdge* model = zone->GetVqEdge()) model->RemoveOccurence(zone, 0);
      zone->GetContainer()->UnlinkIsoDimContent(zone, 0);
      // The limit vertices were given their limits directly, which holds no corner link on the
      // limits: they forget them before the zone goes with them.
      for (KyrSubdBoundingVertex* end : {zone->GetStart(), zone->GetEnd()})
        if (KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr)
          limit->SetLimit(nullptr);
      KyrSubdOccurence* released = zone;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
    }
    for (KyrSubdIntersectionEdge* edge : partners_) {
      if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge, 0);
      edge->IsolateAndDelete();
    }
    TearDownEdge();
    for (KyrSubdEdgeCurve* carrier : carriers_) {
      if (KyrVqEdge* model = carrier->GetVqEdge()) model->RemoveOccurence(carrier, 0);
      carrier->IsolateAndDelete();
    }
  }

  // A zone [a, b] with orientation `sense` against `model` (a new model edge when null), on a
  // carrier of its own with `carrierSense` against its class `carried` (a new model edge when
  // null).
  KyrSubdConfusedEdge* Zone(double a, double b, KyrSubdBoolean sense, KyrVqEdge* model = nullptr,
                            KyrVqEdge* carried = nullptr,
                            KyrSubdBoolean carrierSense = KyrSubdBooleanTrue,
                            KyrSubdEdgeCurve* on = nullptr) {
    KyrSubdEdgeCurve* carrier = on;
    if (!carrier) {
      carrier = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
      (carried ? carried : ModelEdge())->LinkOccurence(carrier);
      carrier->SetOriVsClass(carrierSense);
      carriers_.push_back(carrier);
    }
    auto* zone = new KyrSubdConfusedEdge();
    (model ? model : ModelEdge())->LinkOccurence(zone);
    zone->SetOriVsClass(sense);
    carrier->LinkIsoDimContent(zone, 0);
    auto* start = new KyrSubdConfusionLimitVertex();
    auto* end = new KyrSubdConfusionLimitVertex();
    zone->LinkStart(start);
    zone->LinkEnd(end);
    start->SetLimit(Vertex(carrier, 7, a));
    end->SetLimit(Vertex(carrier, 7, b));
    start->SetSupportPoint(Point(a));
    end->SetSupportPoint(Point(b));
    zones_.push_back(zone);
    return zone;
  }

  // An intersection edge made the partner of `zone`.
  KyrSubdIntersectionEdge* Partner(KyrSubdConfusedEdge* zone) {
    auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    ModelEdge()->LinkOccurence(edge);
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->SetConfusedEdge(zone);
    zone->SetConfusedEdge(edge);
    partners_.push_back(edge);
    return edge;
  }

  std::vector<KyrSubdEdgeCurve*> carriers_;
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdIntersectionEdge*> partners_;
};
