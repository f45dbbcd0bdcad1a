// The point measures on a round (a surface on a host: a rolling-ball fillet on a cylinder or a
// torus) answer as on its host, whose parameters the round has: the inclusion, the projection,
// the minimum distance and the crossing of a straight edge find the same solutions at the same
// parameters, and a point off the round by more than the tolerance is not included.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KyrCrossingInterEdgeCrvSur.h"
#include "KyrCylinder.h"
#include "KyrDistanceMinPtSur.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtSur.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrProjectionPtSur.h"
#include "KyrRollingBallFillet.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"

namespace {

const double kHalfRoot2 = std::sqrt(0.5);

class KyrMeasuresOnRoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const KyrMathDirection x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    KyrPlane* side = factory_.CreatePlane(KyrMathPoint(10, 0, 0), x);
    KyrPlane* back = factory_.CreatePlane(KyrMathPoint(0, 10, 0), y);
    KyrPlane* top = factory_.CreatePlane(KyrMathPoint(0, 0, 1), z);
    KyrCylinder* boss = factory_.CreateCylinder(KyrMathPoint(0, 0, 0), z, 3.0);
    rounds_[0] = KyrRollingBallFillet::MakeBetweenPlanes(factory_, side, back, 2.0, -1, -1);
    rounds_[1] = KyrRollingBallFillet::MakeBetweenPlaneAndCylinder(factory_, top, boss, 0.5, -1, -1);
    ASSERT_NE(rounds_[0], nullptr);
    ASSERT_NE(rounds_[1], nullptr);
  }

  // On the first round, about the line x = y = 8 with radius 2, and on the second, about the
  // circle of radius 2.5 at height 0.5 with radius 0.5: a point inside the round, a point on a
  // contact line, and a point off the round by 0.01 along its normal.
  const KyrMathPoint points_[2][3] = {
      {KyrMathPoint(8 + 2 * kHalfRoot2, 8 + 2 * kHalfRoot2, 4), KyrMathPoint(10, 8, -1),
       KyrMathPoint(8 + 2.01 * kHalfRoot2, 8 + 2.01 * kHalfRoot2, 0)},
      {KyrMathPoint(2.5 + 0.5 * kHalfRoot2, 0, 0.5 + 0.5 * kHalfRoot2), KyrMathPoint(0, 3, 0.5),
       KyrMathPoint(0, -2.5, 1.01)}};
  // The distance of each point from its round.
  static constexpr double kOff[3] = {0, 0, 0.01};

  KyrGeoFactory factory_;
  KyrRollingBallFillet* rounds_[2] = {nullptr, nullptr};
};

void ExpectSameParam(const KyrSurParam& onRound, const KyrSurParam& onHost) {
  EXPECT_NEAR(onRound.GetU(), onHost.GetU(), 1e-12);
  EXPECT_NEAR(onRound.GetV(), onHost.GetV(), 1e-12);
}

TEST_F(KyrMeasuresOnRoundsTest, Inclusion_AsOnTheHost) {
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(::testing::Message() << "round " << r << ", point " << i);
      KyrInclusionPtSur* onRound =
          KyrCreateInclusion(&factory_, nullptr, points_[r][i], rounds_[r], 0.001, 0, 1);
      KyrInclusionPtSur* onHost =
          KyrCreateInclusion(&factory_, nullptr, points_[r][i], rounds_[r]->GetHost(), 0.001, 0, 1);
      ASSERT_EQ(onRound->Run(), 0);
      ASSERT_EQ(onHost->Run(), 0);
      ASSERT_EQ(onRound->GetNumberOfPoints(), kOff[i] > 0.001 ? 0 : 1);
      ASSERT_EQ(onHost->GetNumberOfPoints(), onRound->GetNumberOfPoints());
      if (onRound->GetNumberOfPoints() == 1) {
        ASSERT_TRUE(onRound->Next());
        ASSERT_TRUE(onHost->Next());
        ExpectSameParam(onRound->GetSurParam(), onHost->GetSurParam());
        EXPECT_LE(onRound->GetDistance(), 1e-9);
      }
      onRound->Remove();
      onHost->Remove();
    }
}

TEST_F(KyrMeasuresOnRoundsTest, Projection_AsOnTheHost) {
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(::testing::Message() << "round " << r << ", point " << i);
      KyrProjectionPtSur* onRound =
          KyrCreateProjection(&factory_, nullptr, points_[r][i], rounds_[r], nullptr, 1);
      KyrProjectionPtSur* onHost =
          KyrCreateProjection(&factory_, nullptr, points_[r][i], rounds_[r]->GetHost(), nullptr, 1);
      ASSERT_EQ(onRound->Run(), 0);
      ASSERT_EQ(onHost->Run(), 0);
      ASSERT_GE(onRound->GetNumberOfSolutions(), 1);
      ASSERT_EQ(onHost->GetNumberOfSolutions(), onRound->GetNumberOfSolutions());
      ASSERT_TRUE(onRound->Next());
      ASSERT_TRUE(onHost->Next());
      ExpectSameParam(onRound->GetSurParam(), onHost->GetSurParam());
      EXPECT_NEAR(onRound->GetDistance(), kOff[i], 1e-9);
      onRound->Remove();
      onHost->Remove();
    }
}

TEST_F(KyrMeasuresOnRoundsTest, DistanceMin_AsOnTheHost) {
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(::testing::Message() << "round " << r << ", point " << i);
      KyrDistanceMinPtSur* onRound =
          KyrCreateDistanceMin(&factory_, nullptr, points_[r][i], rounds_[r], 0, 1);
      KyrDistanceMinPtSur* onHost =
          KyrCreateDistanceMin(&factory_, nullptr, points_[r][i], rounds_[r]->GetHost(), 0, 1);
      ASSERT_EQ(onRound->Run(), 0);
      ASSERT_EQ(onHost->Run(), 0);
      ExpectSameParam(onRound->GetSurParam(), onHost->GetSurParam());
      EXPECT_NEAR(onRound->GetDistance(), kOff[i], 1e-9);
      onRound->Remove();
      onHost->Remove();
    }
}

// A straight edge across each round, within the host's whole limits: through the spine x = y = 8
// square to it (two hits, at 8 -+ sqrt(2) on both coordinates), and along x through the torus
// round's tube at height 0.8 (two hits, at x = 2.1 and 2.9).
TEST_F(KyrMeasuresOnRoundsTest, EdgeCrossing_AsOnTheHost) {
  const KyrMathPoint ends[2][2] = {{KyrMathPoint(6, 6, 3), KyrMathPoint(12, 12, 3)},
                                   {KyrMathPoint(0, 0, 0.8), KyrMathPoint(4, 0, 0.8)}};
  const int hits[2] = {2, 2};
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(::testing::Message() << "round " << r);
    const KyrTestSegment edge = MakeSegment(factory_, ends[r][0], ends[r][1]);
    KyrSurLimits limits;
    rounds_[r]->GetLimits(limits);
    KyrCrossingInterEdgeCrvSur* onRound = KyrCreateCrossingInterEdgeCrvSur(
        &factory_, nullptr, edge.edgeCurve, edge.start, edge.end, rounds_[r], limits);
    KyrCrossingInterEdgeCrvSur* onHost = KyrCreateCrossingInterEdgeCrvSur(
        &factory_, nullptr, edge.edgeCurve, edge.start, edge.end, rounds_[r]->GetHost(), limits);
    ASSERT_EQ(onRound->Run(), 0);
    ASSERT_EQ(onHost->Run(), 0);
    ASSERT_EQ(onRound->GetNumberOfPoints(), hits[r]);
    ASSERT_EQ(onHost->GetNumberOfPoints(), hits[r]);
    for (int k = 0; k < hits[r]; ++k) {
      ASSERT_TRUE(onRound->NextPoint());
      ASSERT_TRUE(onHost->NextPoint());
      ExpectSameParam(onRound->GetSurParam(), onHost->GetSurParam());
      EXPECT_EQ(onRound->GetSignature(), onHost->GetSignature());
      ExpectNearPoint(rounds_[r]->EvalPoint(onRound->GetSurParam()),
                      onRound->GetPointOnEdgeCurve()->GetMathPoint());
    }
    EXPECT_EQ(onRound->GetNumberOfCurves(), 0);
    onRound->Remove();
    onHost->Remove();
  }
}

}  // namespace
