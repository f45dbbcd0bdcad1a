// Radial sort around a point of a plane: three p-lines at 0, 90 and 200 degrees in
// counter-clockwise order (and reversed clockwise), a line and a tangent circle separated by
// curvature, two tangent lines merged into one class, and the refused appends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRadialSortOperator.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqThrowModelError.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class KyrRadialSortOperatorTest : public ::testing::Test {
 protected:
  KyrPLine* Ray(double degrees) {
    const double a = degrees * kPi / 180.0;
    return factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(std::cos(a), std::sin(a)));
  }
  // The sorted indices rotated so that `first` comes first.
  static std::vector<int> CyclicFrom(KyrRadialSortOperator& sort, int first) {
    std::vector<int> list(static_cast<size_t>(sort.GetCount()));
    int* out = list.data();
    sort.GetList(out);
    std::rotate(list.begin(), std::find(list.begin(), list.end(), first), list.end());
    return list;
  }
  // The parameter of the circle at the origin.
  static KyrCrvParam AtOrigin(KyrCurve* curve) {
    for (int i = 0; i < 4; ++i) {
      const KyrCrvParam t(i * kPi / 2);
      if ((curve->EvalPoint(t) - KyrMathPoint(0, 0, 0)).Norm() < 1e-9) return t;
    }
    ADD_FAILURE() << "no parameter at the origin";
    return KyrCrvParam(0.0);
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
};

TEST_F(KyrRadialSortOperatorTest, ThreeRays_ComeOutCounterClockwiseAndReversedClockwise) {
  for (const short ccw : {1, -1}) {
    KyrRadialSortOperator sort(nullptr, plane_);
    sort.SetCCW(ccw);
    const int i90 = sort.AppendEdge(Ray(90), 1, KyrCrvParam(0.0));
    const int i200 = sort.AppendEdge(Ray(200), 1, KyrCrvParam(0.0));
    const int i0 = sort.AppendEdge(Ray(0), 1, KyrCrvParam(0.0));
    EXPECT_EQ(sort.Run(), 1);
    const std::vector<int> expected =
        ccw == 1 ? std::vector<int>{i0, i90, i200} : std::vector<int>{i0, i200, i90};
    EXPECT_EQ(CyclicFrom(sort, i0), expected) << "ccw " << ccw;
    int change = 0;
    // Position 2 is followed by position 0 in the cyclic order.
    std::vector<int> list(3);
    int* out = list.data();
    sort.GetList(out);
    EXPECT_EQ(sort.Next(2, &change), list[0]);
    EXPECT_EQ(change, 1);
  }
}

// A ray leaving with decreasing parameter is sorted by its reversed tangent.
TEST_F(KyrRadialSortOperatorTest, ReversedOrientation_TakesTheOppositeDirection) {
  KyrRadialSortOperator sort(nullptr, plane_);
  const int i0 = sort.AppendEdge(Ray(0), 1, KyrCrvParam(0.0));
  KyrPLine* toOrigin = factory_.CreatePLine(plane_, KyrSurParam(0, -1), KyrSurParam(0, 0));
  // It arrives along +v and leaves back along -v (270 degrees).
  const int i270 = sort.AppendEdge(toOrigin, -1, KyrCrvParam(1.0));
  const int i200 = sort.AppendEdge(Ray(200), 1, KyrCrvParam(0.0));
  EXPECT_EQ(sort.Run(), 1);
  EXPECT_EQ(CyclicFrom(sort, i0), (std::vector<int>{i0, i200, i270}));
}

TEST_F(KyrRadialSortOperatorTest, LineAndTangentCircle_AreSeparatedByCurvature) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 1, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrLine* down = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, -1, 0));
  for (const bool checkTangency : {false, true}) {
    KyrRadialSortOperator sort(nullptr, plane_);
    if (checkTangency) sort.SetCheckTangency();
    const int iCircle = sort.AppendEdge(circle, 1, AtOrigin(circle));
    const int iDown = sort.AppendEdge(down, 1, KyrCrvParam(0.0));
    const int iLine = sort.AppendEdge(line, 1, KyrCrvParam(0.0));
    EXPECT_EQ(sort.Run(), 1);
    // The circle bends to the left of the line: it comes after it counter-clockwise.
    EXPECT_EQ(CyclicFrom(sort, iLine), (std::vector<int>{iLine, iCircle, iDown}))
        << "check tangency " << checkTangency;
  }
}

TEST_F(KyrRadialSortOperatorTest, TangentLinesOfEqualCurvature_AreMergedIntoOneClass) {
  KyrRadialSortOperator sort(nullptr, plane_);
  sort.AppendEdge(Ray(0), 1, KyrCrvParam(0.0));
  sort.AppendEdge(factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(2, 0)), 1,
                  KyrCrvParam(0.0));
  sort.AppendEdge(Ray(90), 1, KyrCrvParam(0.0));
  EXPECT_EQ(sort.Run(), 0);
  std::vector<int> list(3);
  int* out = list.data();
  sort.GetList(out);
  // The two tangent rays are neighbours; between them no class change.
  int changes = 0;
  for (int position = 0; position < 3; ++position) {
    int change = -1;
    sort.Next(position, &change);
    changes += change;
  }
  EXPECT_EQ(changes, 2);
}

// With tangency checks, two directions on either side of the half turn from the first record
// are seen as one direction (the seam of the angles at +-pi), while rays far from it keep their
// counter-clockwise order.
TEST_F(KyrRadialSortOperatorTest, CheckTangency_JoinsDirectionsAcrossTheHalfTurnOnly) {
  {
    KyrRadialSortOperator sort(nullptr, plane_);
    sort.SetCheckTangency();
    sort.AppendEdge(Ray(0), 1, KyrCrvParam(0.0));
    sort.AppendEdge(Ray(179.9), 1, KyrCrvParam(0.0));
    sort.AppendEdge(Ray(180.1), 1, KyrCrvParam(0.0));
    EXPECT_EQ(sort.Run(), 0);
    // One class change on each side of the first ray, none between the two others.
    int changes = 0;
    for (int position = 0; position < 3; ++position) {
      int change = -1;
      sort.Next(position, &change);
      changes += change;
    }
    EXPECT_EQ(changes, 2);
  }
  {
    KyrRadialSortOperator sort(nullptr, plane_);
    sort.SetCheckTangency();
    const int i0 = sort.AppendEdge(Ray(0), 1, KyrCrvParam(0.0));
    const int i90 = sort.AppendEdge(Ray(90), 1, KyrCrvParam(0.0));
    const int i200 = sort.AppendEdge(Ray(200), 1, KyrCrvParam(0.0));
    const int i300 = sort.AppendEdge(Ray(300), 1, KyrCrvParam(0.0));
    EXPECT_EQ(sort.Run(), 1);
    EXPECT_EQ(CyclicFrom(sort, i0), (std::vector<int>{i0, i90, i200, i300}));
  }
}

// Edges meeting at the origin of the plane, each appended by the side at which it touches the
// origin: an edge that ends there leaves it along its reversed curve. They come out in the
// counter-clockwise order of their directions away from the origin, each record keeping the
// curve and the orientation it leaves with.
TEST_F(KyrRadialSortOperatorTest, EdgesBySide_SortedByTheirWayOutOfTheCommonVertex) {
  ForgetOwedMembersMet();
  KyrTestBrep brep(factory_);
  const KyrMathPoint origin(0, 0, 0);
  struct Arm {
    KyrMathPoint far;
    bool endsAtOrigin;  // the edge runs from `far` to the origin
  } arms[] = {{KyrMathPoint(0, 1, 0), true},     // 90 degrees
              {KyrMathPoint(1, -1, 0), true},    // 315 degrees
              {KyrMathPoint(1, 0, 0), false},    // 0 degrees
              {KyrMathPoint(-1, -1, 0), false}};  // 225 degrees
  KyrRadialSortOperator sort(nullptr, plane_);
  std::vector<int> indices;
  std::vector<short> sides;
  for (const Arm& arm : arms) {
    KyrVqEdge* edge = arm.endsAtOrigin ? brep.Edge(arm.far, origin) : brep.Edge(origin, arm.far);
    ASSERT_EQ(brep.RunsFrom(origin, arm.far), !arm.endsAtOrigin);
    sides.push_back(arm.endsAtOrigin ? -1 : 1);
    indices.push_back(
        sort.AppendEdge(static_cast<KyrEdge*>(edge->GetInterface()), sides.back()));
  }
  EXPECT_EQ(sort.Run(), 1);
  EXPECT_EQ(CyclicFrom(sort, indices[2]),
            (std::vector<int>{indices[2], indices[0], indices[3], indices[1]}));
  for (std::size_t k = 0; k < indices.size(); ++k) {
    KyrCurve* curve = nullptr;
    short orientation = 0;
    std::vector<int> list(4);
    int* out = list.data();
    sort.GetList(out);
    const int position =
        static_cast<int>(std::find(list.begin(), list.end(), indices[k]) - list.begin());
    sort.GetEdge(position, curve, &orientation);
    EXPECT_NE(curve, nullptr);
    EXPECT_EQ(orientation, sides[k]) << "the edges' curves run from their start vertices";
  }
  const int before = sort.GetCount();
  EXPECT_EQ(sort.AppendEdge(static_cast<KyrEdge*>(nullptr), 1), 0);
  EXPECT_EQ(sort.GetCount(), before) << "a null edge is no record";
  KyrRadialSortOperator other(nullptr, plane_);
  try {
    other.AppendEdge(static_cast<KyrEdge*>(brep.Edge(origin, arms[2].far)->GetInterface()), 0);
    ADD_FAILURE() << "side 0 accepted";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), KyrVqModelErrorBadArgument);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrRadialSortOperatorTest, BadAppendsAndEarlyNext_RaiseTheInternalErrors) {
  KyrRadialSortOperator sort(nullptr, plane_);
  sort.AppendEdge(Ray(0), 1, KyrCrvParam(0.0));
  const int index = 7;
  try {
    sort.AppendEdge(Ray(90), 1, KyrCrvParam(0.0), &index);
    ADD_FAILURE() << "mixed modes accepted";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20008);
  }
  try {
    sort.Next(0);
    ADD_FAILURE() << "Next before Run accepted";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20008);
  }
  // Two records: Run computes nothing and Next alternates.
  sort.AppendEdge(Ray(90), 1, KyrCrvParam(0.0));
  EXPECT_EQ(sort.Run(), 1);
  EXPECT_EQ(sort.Next(0), 1);
  EXPECT_EQ(sort.Next(1), 0);
  int* none = nullptr;
  EXPECT_THROW(sort.GetList(none), KyrTopObjInternalError);
}

}  // namespace
