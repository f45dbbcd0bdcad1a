// The cutting homogenisation of a vertex whose report falls in a confusion zone of the table
// and lands on the zone's end at a corner, where the zone's limit lies on the corner vertex of
// the table's edge: the vertex moves onto that corner and is registered there by the corner
// treatment run from the corner's adjacent vertex.

#include "KyrSubdIVHomogenizeCuttingsFixture.h"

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
