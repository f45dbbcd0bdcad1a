// The edge utilities on arcs and closed edges: a closed edge and an arc that bulges are not
// straight, a very flat arc is; two arcs between the same ends with different bulges are not
// confused; a line continued tangentially by an arc is tangent but not curvature-continuous.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestDisc.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrtfoContext.h"
#include "KyrtfoEdgeUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class KyrtfoEdgeUtilArcsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0));
    circle_ = factory_.CreatePCircle(plane_, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                     KyrMathVector2D(0, 1));
  }
  void TearDown() override { configuration_->Release(); }
  // The arc of the unit circle about the origin in z = 0 from the angle `t0` to `t1`.
  KyrEdge* Arc(double t0, double t1) {
    return static_cast<KyrEdge*>(
        KyrTestEdgeOn(brep_, factory_, circle_, t0, t1)->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrPlane* plane_ = nullptr;
  KyrPCircle* circle_ = nullptr;
};

// The length of an arc of angle a exceeds its chord by about a^2 / 24 of it; the bound is a
// tenth of the resolution (1e-4): an arc of 0.02 rad (1.7e-5) is straight, one of 0.1 rad
// (4.2e-4) and a half circle are not; a closed edge, whose ends coincide, never is.
struct StraightRow {
  const char* name;
  double angle;  // 0: the closed rim of a disc
  bool straight;
};
void PrintTo(const StraightRow& row, std::ostream* out) { *out << row.name; }

class KyrtfoEdgeUtilStraightArcTest : public KyrtfoEdgeUtilArcsTest,
                                      public ::testing::WithParamInterface<StraightRow> {};

TEST_P(KyrtfoEdgeUtilStraightArcTest, IsStraightEdge_ByLengthOverChord) {
  const StraightRow& row = GetParam();
  KyrEdge* edge = nullptr;
  if (row.angle == 0.0) {
    KyrVqFace* disc = KyrTestMakeDisc(brep_, factory_, 3.0);
    KyrListPtrKyrCell cells;
    disc->GetAllCells(cells, 1);
    ASSERT_EQ(cells.Size(), 1);
    edge = dynamic_cast<KyrEdge*>(cells[1]);
    ASSERT_NE(edge, nullptr);
    EXPECT_DOUBLE_EQ(KyrtfoEdgeUtil::DistanceBetweenExtremities(edge), 0.0);
  } else {
    edge = Arc(0.0, row.angle);
  }
  EXPECT_EQ(KyrtfoEdgeUtil::IsStraightEdge(edge, configuration_), row.straight);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrtfoEdgeUtilStraightArcTest,
                         ::testing::Values(StraightRow{"ClosedEdge", 0.0, false},
                                           StraightRow{"HalfCircle", kPi, false},
                                           StraightRow{"TenthOfARadian", 0.1, false},
                                           StraightRow{"FlatArc", 0.02, true}),
                         [](const ::testing::TestParamInfo<StraightRow>& info) {
                           return info.param.name;
                         });

// The upper and the lower half circle join the same two points (in reversed order): their
// middles lie apart, so they are not confused; each is confused with itself.
TEST_F(KyrtfoEdgeUtilArcsTest, AreConfused2Edges_ArcsOfOtherBulges) {
  KyrEdge* upper = Arc(0.0, kPi);
  KyrEdge* lower = Arc(kPi, 2 * kPi);
  KyrtfoContext context(&factory_);
  EXPECT_FALSE(KyrtfoEdgeUtil::AreConfused2Edges(upper, lower, &context));
  EXPECT_FALSE(KyrtfoEdgeUtil::AreConfused2Edges(lower, upper, &context));
  EXPECT_TRUE(KyrtfoEdgeUtil::AreConfused2Edges(upper, upper, &context));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The line x = 1 from y = -1 up to (1, 0) goes on along the unit circle from there: the same
// tangent, but the line's curvature is 0 and the circle's 1: tangent (1), not 2; the same arc
// meeting the line y = 0 from (0, 0) to (1, 0) square to it: a corner (0).
TEST_F(KyrtfoEdgeUtilArcsTest, IsContinuous_LineIntoATangentArc) {
  KyrEdge* arc = Arc(0.0, kPi / 2);
  auto* along = static_cast<KyrEdge*>(
      KyrTestLooseEdge(brep_, factory_, KyrMathPoint(1, -1, 0), KyrMathPoint(1, 0, 0))
          ->GetInterface());
  auto* across = static_cast<KyrEdge*>(
      KyrTestLooseEdge(brep_, factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))
          ->GetInterface());
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  arc->GetVertices(&start, &end);
  EXPECT_EQ(KyrtfoEdgeUtil::IsContinuous(start, along, arc, &factory_), 1);
  EXPECT_EQ(KyrtfoEdgeUtil::IsContinuous(start, across, arc, &factory_), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
