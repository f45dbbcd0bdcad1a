// A curve crossing an engine face, reduced to the points in the face or on its boundary.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntCurveReducer.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdIntCurveReducerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    face_ = brep_
                .MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {2, 0}, {0, 2}}})
                ->GetSubdFace();
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  /// The vertical line through (x, y) of the face's plane.
  KyrLine* Vertical(double x, double y) {
    return factory_.CreateLine(KyrMathPoint(x, y, -1), KyrMathDirection(0, 0, 1));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdFaceSurface* face_ = nullptr;
};

struct Row {
  const char* name;
  double x, y;
  int count;     // kept solutions
  int boundary;  // 1 on the boundary, -1 inside (when kept)
};

TEST_F(KyrSubdIntCurveReducerTest, Run_KeepsThePointsInTheFaceOrOnItsBoundary) {
  const Row rows[] = {
      {"inside", 0.5, 0.5, 1, -1},
      {"on an edge", 1.0, 0.0, 1, 1},
      {"at a corner", 2.0, 0.0, 1, 1},
      {"in the box, outside the face", 1.5, 1.5, 0, 0},
      {"beside the box", 5.0, 5.0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntCurveReducer reducer(&factory_, nullptr, Vertical(row.x, row.y), face_);
    EXPECT_EQ(reducer.GetNearState(), 2);
    EXPECT_EQ(CodeOf([&] { reducer.GetSurParamNearPoint(nullptr); }), 0x2000du) << "before Run";
    reducer.Run();
    EXPECT_EQ(reducer.GetNearState(), 0) << "no target point";
    ASSERT_EQ(reducer.GetCount(), row.count);
    if (row.count == 0) {
      EXPECT_FALSE(reducer.Next());
      continue;
    }
    ASSERT_TRUE(reducer.Next());
    EXPECT_EQ(reducer.IsCurrentSolutionOnBoundary(), row.boundary == 1);
    KyrSurParam param;
    reducer.GetCurrentSurParam(param);
    EXPECT_NEAR(param.GetU(), row.x, 1e-9);
    EXPECT_NEAR(param.GetV(), row.y, 1e-9);
    EXPECT_EQ(reducer.GetCurrentSolutionType(), 1);
    EXPECT_FALSE(reducer.Next());
    reducer.Reset();
    EXPECT_TRUE(reducer.Next()) << "Reset starts again";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Points within the gap tolerance of the boundary (the resolution, for the exact edges of this
// face) are on it; tried again with half the resolution, one farther inside is kept as inside
// and one nearer stays on the boundary; a point outside is dropped.
TEST_F(KyrSubdIntCurveReducerTest, Run_PointsNearTheBoundaryFollowBothTolerances) {
  const double r = factory_.GetTolerance().GetResolution();
  const Row rows[] = {
      {"inside, within the gap only", 1.0, 0.7 * r, 1, -1},
      {"inside, within half the resolution", 1.0, 0.3 * r, 1, 1},
      {"outside, beyond the gap", 1.0, -2.0 * r, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntCurveReducer reducer(&factory_, nullptr, Vertical(row.x, row.y), face_);
    reducer.Run();
    ASSERT_EQ(reducer.GetCount(), row.count);
    if (row.count == 0) continue;
    ASSERT_TRUE(reducer.Next());
    EXPECT_EQ(reducer.IsCurrentSolutionOnBoundary(), row.boundary == 1);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdIntCurveReducerTest, TargetPoint_AndAGivenBoxThatTheLineMisses) {
  const KyrMathPoint target(0.5, 0.5, 0);
  KyrSubdIntCurveReducer near(&factory_, nullptr, Vertical(0.5, 0.5), face_);
  near.SetTargetPoint(&target);
  near.Run();
  KyrSurParam param;
  ASSERT_TRUE(near.GetSurParamNearPoint(&param));
  EXPECT_NEAR(param.GetU(), 0.5, 1e-9);
  EXPECT_TRUE(near.GetSurParamNearPoint(nullptr));

  const KyrMathPoint far(1, 1, 0);
  KyrSubdIntCurveReducer apart(&factory_, nullptr, Vertical(0.5, 0.5), face_);
  apart.SetTargetPoint(&far);
  apart.Run();
  EXPECT_EQ(apart.GetCount(), 1);
  EXPECT_FALSE(apart.GetSurParamNearPoint(&param));

  // The given box replaces the face's: a line outside it is dropped before any intersection.
  const KyrMathBox box(KyrMathPoint(1, 1, -1), KyrMathPoint(2, 2, 1));
  KyrSubdIntCurveReducer boxed(&factory_, nullptr, Vertical(0.5, 0.5), face_);
  boxed.SetBox(&box);
  boxed.Run();
  EXPECT_EQ(boxed.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());

  EXPECT_EQ(CodeOf([&] { KyrSubdIntCurveReducer(nullptr, nullptr, Vertical(0, 0), face_); }),
            0x2000du);
  KyrSubdIntCurveReducer noFace(&factory_, nullptr, Vertical(0, 0), nullptr);
  EXPECT_EQ(CodeOf([&] { noFace.Run(); }), 0x2000du);
}

}  // namespace
