// The cutting homogenisation of a vertex whose report falls in a confusion zone of the table
// and lands on the zone's end at a corner, where the zone's limit lies on the corner vertex of
// the table's edge: the vertex moves onto that corner and is registered there by the corner
// treatment run from the corner's adjacent vertex.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

const KyrMathPoint kCorner(0, 0, 0);

// No two limits of the table stand for one place: the report is placed by its parameter.
KyrSubdBoolean NeverConfused(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*) {
  return KyrSubdBooleanFalse;
}

KyrMathPoint PointOf(KyrSubdBoundingVertex* vertex) {
  KyrMathPoint point;
  EXPECT_EQ(vertex->ComputeMathPoint(point), nullptr);
  return point;
}

// The extremity of `edge` at the corner.
KyrSubdBoundingVertex* CornerOf(KyrSubdEdge* edge) {
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
    if (PointOf(end).DistanceTo(kCorner) < 1e-9) return end;
  return nullptr;
}

// The two uses of the open cube's edge (0,0,0)-(1,0,0), E (the table's) and E2 (the vertex's),
// and a confused zone along it from the corner (0,0,0) to the middle, its limit G on E's corner
// vertex, whose adjacent vertex stands at the same corner on the next edge of E's loop.
class KyrSubdIVHomogenizeCuttingsTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    brep_.MakeOpenShell();
    bottom_ = brep_.Edge(kCorner, KyrMathPoint(1, 0, 0));
    e_ = bottom_->GetSubdEdges()[0];
    e2_ = bottom_->GetSubdEdges()[1];
    corner_ = CornerOf(e_);
    ASSERT_NE(corner_, nullptr);
    ASSERT_NE(CornerOf(e2_), nullptr);
    curve_ = bottom_->GetCurve();
    const double atCorner = corner_->GetPOEC()->GetParam().GetParam();
    KyrSubdBoundingVertex* far = corner_ == e_->GetStart() ? e_->GetEnd() : e_->GetStart();
    const double atFar = far->GetPOEC()->GetParam().GetParam();
    at_ = [=](double t) { return atCorner + t * (atFar - atCorner); };

    // The zone runs along the curve's parameters; G is its limit at the corner.
    const bool fromCorner = atFar > atCorner;
    zone_ = fromCorner ? new KyrSubdConfusedEdge(curve_, On(0.0), On(0.5), KyrSubdBooleanTrue)
                       : new KyrSubdConfusedEdge(curve_, On(0.5), On(0.0), KyrSubdBooleanTrue);
    zone_->SetClass(bottom_);
    zone_->SetOriVsClass(KyrSubdBooleanTrue);
    g_ = zone_->GetExtremityLimit(fromCorner ? 1 : -1);
    g_->SetCuttingKind(KindAt(corner_));
    g_->LinkOnEdgeByKind(e_);
    NewModelVertex()->LinkOccurence(g_);
    KyrSubdIntersectionVertex* h = zone_->GetExtremityLimit(fromCorner ? -1 : 1);
    h->SetCuttingKind(7);
    h->LinkOnEdgeByKind(e_);
    NewModelVertex()->LinkOccurence(h);
  }
  void TearDown() override {
    std::vector<KyrSubdOccurence*> dead{zone_, zone_->GetExtremityLimit(1),
                                        zone_->GetExtremityLimit(-1)};
    for (KyrSubdIntersectionVertex* v : made_) dead.push_back(v);
    for (KyrSubdOccurence* occurrence : dead)
      if (KyrSubdOccurence::IsLive(occurrence)) occurrence->Isolate();
    for (KyrSubdOccurence* occurrence : dead)
      if (KyrSubdOccurence::IsLive(occurrence))
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    configuration_->Release();
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }

  // The point of the edge curve at the fraction `t` of the edge from the corner.
  KyrPointOnEdgeCurve* On(double t) {
    return factory_.CreatePointOnEdgeCurve(curve_, KyrCrvParam(at_(t)), curve_);
  }
  static int KindAt(KyrSubdBoundingVertex* end) {
    return end == end->GetEdge()->GetStart() ? 1 : 2;
  }
  // A new model vertex (a merge may take it away: it is not the fixture's).
  KyrVqVertex* NewModelVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // A vertex on `point`, placed on `edge` by `kind`, on a model vertex of its own.
  KyrSubdIntersectionVertex* Placed(KyrSubdEdge* edge, KyrPointOnEdgeCurve* point, int kind) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(point, nullptr, kind);
    v->LinkOnEdgeByKind(edge);
    NewModelVertex()->LinkOccurence(v);
    made_.push_back(v);
    return v;
  }
  // Homogenises `v` against the table of E whose one interval is the zone, with the report
  // `report` handed by a computation record; in a session of `operation` whose projection flag
  // is `flag`.
  void Homogenize(KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* report,
                  KyrSubdOperation operation, int flag) {
    KyrSubdHomogenizationTable::SetConfusionTest(&NeverConfused);
    KyrSubdHomogenizationTable table(e_, 1);
    KyrSubdHomogenizationTable own(e2_, 1);
    KyrSubdEdgeCurveComputation record(v, report);
    KyrSubdIntersectionVertex* found = nullptr;
    KyrSubdHomogenizationInterval* confusion = nullptr;
    KyrSubdBoolean status = KyrSubdBooleanUnset;
    const auto restore = [&] {
      KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
      record.SetFirstInput(nullptr);
      record.SetSecondInput(nullptr);
    };
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(configuration_);
        parameters->_OperationType = operation;
        parameters->_ProjectionFlag = flag;
        table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone_));
        KyrSubdIntersectionVertex::HomogenizeCuttings(v, &record, e_, e2_, &own, &table, nullptr,
                                                      found, confusion, status, 1);
      });
    } catch (...) {
      restore();
      throw;
    }
    restore();
    EXPECT_EQ(found, nullptr);
    EXPECT_NE(confusion, nullptr) << "the report fell in the zone";
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrVqEdge* bottom_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  std::function<double(double)> at_;
  KyrSubdEdge* e_ = nullptr;
  KyrSubdEdge* e2_ = nullptr;
  KyrSubdBoundingVertex* corner_ = nullptr;
  KyrSubdConfusedEdge* zone_ = nullptr;
  KyrSubdIntersectionVertex* g_ = nullptr;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

}  // namespace

// The vertex joins the zone's limit at the corner: one model vertex, one ring, placed at E's
// corner vertex. Its registration runs the corner treatment from the adjacent vertex: with the
// projection flag off it leaves the vertex standing at the adjacent vertex alone; on, the
// healing walk of the corner gives every vertex placed around it the vertex's model vertex.
TEST_F(KyrSubdIVHomogenizeCuttingsTest, AtTheZoneCorner_TheVertexIsRegisteredAtTheCorner) {
  struct Row {
    const char* name;
    int flag;
    bool aroundMerged;
  };
  for (const Row& row :
       {Row{"projection flag off", -1, false}, Row{"projection flag on", 1, true}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdBoundingVertex* adjacent = corner_->GetAdjacentVertex();
    ASSERT_NE(adjacent, nullptr);
    KyrSubdIntersectionVertex* v = Placed(e2_, g_->GetPOEC(), 7);  // inside E2, at the corner
    KyrSubdIntersectionVertex* report = Placed(e_, On(0.25), 7);
    made_.pop_back();  // the step hands the report to the collector
    KyrSubdIntersectionVertex* around =
        Placed(adjacent->GetEdge(), adjacent->GetPOEC(), KindAt(adjacent));
    KyrVqVertex* aroundModel = around->GetVqVertex();
    Homogenize(v, report, KyrSubdOperationHealing, row.flag);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(v->GetContainer(), static_cast<KyrSubdOccurence*>(corner_));
    EXPECT_EQ(v->GetCuttingKind(), KindAt(corner_));
    EXPECT_EQ(v->GetVqVertex(), g_->GetVqVertex());
    EXPECT_EQ(v->GetReport(), g_) << "one ring with the zone's limit";
    EXPECT_EQ(around->GetVqVertex() == v->GetVqVertex(), row.aroundMerged);
    if (!row.aroundMerged) {
      EXPECT_EQ(around->GetVqVertex(), aroundModel);
    }
    v->ClearReportRing();
  }
}

// A corner vertex without adjacent vertex has no corner to register the vertex at.
TEST_F(KyrSubdIVHomogenizeCuttingsTest, AtTheZoneCorner_NoAdjacentVertexIsAnInternalError) {
  KyrSubdBoundingVertex* adjacent = corner_->GetAdjacentVertex();
  corner_->SetAdjacentVertex(nullptr);
  KyrSubdIntersectionVertex* v = Placed(e2_, g_->GetPOEC(), 7);
  KyrSubdIntersectionVertex* report = Placed(e_, On(0.25), 7);
  EXPECT_EQ(SubdCodeOf([&] { Homogenize(v, report, KyrSubdOperationHealing, 1); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  corner_->SetAdjacentVertex(adjacent);
}

// The location that the homogenisation reads from the vertex's report onto the zone's edge: a
// vertex on the zone's own curve is located against the zone's limit points by the point it
// stands on, so only the limit's own point is at the end; another point at the same parameter,
// or within the resolution of it, is inside the zone. (The table has already taken a report
// confused with a zone limit as that limit, before the zone's edge is asked.)
TEST_F(KyrSubdIVHomogenizeCuttingsTest, ReportOntoTheZone_AtTheEndOnlyOnTheLimitsOwnPoint) {
  KyrSubdBoundingVertex* atCorner =
      zone_->GetStart()->GetPOEC() == g_->GetPOEC() ? zone_->GetStart() : zone_->GetEnd();
  ASSERT_EQ(atCorner->GetPOEC(), g_->GetPOEC());
  const int endCode = atCorner == zone_->GetStart() ? 1 : 2;
  const double r = factory_.GetResolution();
  const double length = std::fabs(at_(1.0) - at_(0.0));
  struct Row {
    const char* name;
    KyrPointOnEdgeCurve* point;
    int location;
  };
  const Row rows[] = {
      {"the limit's own point", g_->GetPOEC(), endCode},
      {"another point at the limit's parameter", On(0.0), 7},
      {"a point within the resolution of the limit", On(0.4 * r / length), 7},
      {"a point just beyond the resolution", On(1.5 * r / length), 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdIntersectionVertex* v = Placed(e2_, row.point, 7);
    KyrSubdIntersectionVertex* onZone = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_OperationType = KyrSubdOperationHealing;
      KyrSubdOccurence* reported = zone_->Report(v, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                                 nullptr, KyrSubdBooleanFalse);
      onZone = reported ? reported->CastToIntersectionVertex() : nullptr;
    });
    ASSERT_NE(onZone, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(onZone->GetSupportPoint(), static_cast<KyrPoint*>(row.point));
    EXPECT_EQ(onZone->GetCuttingKind(), row.location);
    onZone->Isolate();  // the zone's contents do not outlive the row
    KyrSubdOccurence* dead = onZone;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
}
