#pragma once

// Confusions on edge curves along a line, for the tests of the coupling of confusion limit
// vertices.

#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdOperation.h"
#include "KyrTestOwedMembers.h"

// Edge curves along the fixture's line (0 to 10 on x), each on a model edge, and confused edges
// on them whose ends are limit vertices standing for intersection vertices.
class KyrSubdConfusionLimitCouplingFixture : public ::testing::Test,
                                             public KyrSubdLinkedVertexFixture {
 protected:
  struct Zone {
    KyrSubdConfusedEdge* edge;
    KyrSubdConfusionLimitVertex* start;
    KyrSubdConfusionLimitVertex* end;
  };

  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    for (Zone& zone : zones_) {
      for (KyrSubdConfusionLimitVertex* limit : {zone.start, zone.end}) {
        if (KyrSubdIntersectionVertex* held = limit->GetLimit()) {
          const int corner = held->FindConfusionLimitCorner(limit);
          if (corner >= 0) held->ReplaceConfusionLimit(corner, nullptr);
          limit->SetLimit(nullptr);
        }
      }
      if (KyrSubdOccurence* container = zone.edge->GetContainer())
        container->UnlinkIsoDimContent(zone.edge, 0);
      zone.edge->SetStart(nullptr);
      zone.edge->SetEnd(nullptr);
      delete zone.start;
      delete zone.end;
      delete zone.edge;
    }
    for (KyrSubdConfusionLimitVertex* alone : alone_) delete alone;
    TearDownEdge();
    for (KyrSubdEdgeCurve* carrier : carriers_) {
      carrier->GetStart()->SetClass(nullptr);
      carrier->GetEnd()->SetClass(nullptr);
      if (KyrVqEdge* model = carrier->GetVqEdge()) model->RemoveOccurence(carrier, 0);
      carrier->IsolateAndDelete();
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // An edge curve along the line on `model` (a new model edge when null).
  KyrSubdEdgeCurve* Carrier(KyrVqEdge* model = nullptr) {
    auto* carrier = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    (model ? model : ModelEdge())->LinkOccurence(carrier);
    carrier->SetOriVsClass(KyrSubdBooleanTrue);
    carriers_.push_back(carrier);
    return carrier;
  }
  // An intersection vertex at `t` on `carrier` by location `kind` (1 at its start, 7 inside),
  // held by a model vertex of its own.
  KyrSubdIntersectionVertex* On(KyrSubdEdge* carrier, double t, int kind = 7) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(t), pline_, kind);
    v->LinkOnEdgeByKind(carrier);
    ModelVertex()->LinkOccurence(v);
    Keep(v);
    return v;
  }
  // A confused edge on `carrier` from the limit `from` (its corner 0) to `to` (its corner 2).
  Zone MakeZone(KyrSubdEdge* carrier, KyrSubdIntersectionVertex* from,
                KyrSubdIntersectionVertex* to) {
    Zone zone{new KyrSubdConfusedEdge(), new KyrSubdConfusionLimitVertex(),
              new KyrSubdConfusionLimitVertex()};
    carrier->LinkIsoDimContent(zone.edge, 0);
    zone.edge->LinkStart(zone.start);
    zone.edge->LinkEnd(zone.end);
    zone.start->SetLimit(from);
    zone.end->SetLimit(to);
    from->SetConfusionLimit(0, zone.start);
    to->SetConfusionLimit(2, zone.end);
    zones_.push_back(zone);
    return zone;
  }
  KyrSubdConfusionLimitVertex* Alone(KyrSubdIntersectionVertex* limit) {
    alone_.push_back(new KyrSubdConfusionLimitVertex());
    alone_.back()->SetLimit(limit);
    return alone_.back();
  }
  // Runs `work` in a projection session whose report-initialisation level is `level`.
  template <typename Work>
  void AtLevel(int level, Work work) {
    configuration_->SetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit", level);
    configuration_->SetOrxLevel("Orx_Versionning_ComputeConnectionWithCandidatClass", level);
    InSession([&] {
      KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationProjection;
      work();
    });
  }

  std::vector<KyrSubdEdgeCurve*> carriers_;
  std::vector<Zone> zones_;
  std::vector<KyrSubdConfusionLimitVertex*> alone_;
};
