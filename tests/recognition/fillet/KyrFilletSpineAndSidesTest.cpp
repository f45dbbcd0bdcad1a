// The geometric services of variable-radius analysis: spine crossings of a plane, side lines of
// a face in its parameter space, and the largest opening angle of its sections.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrBody.h"
#include "KyrCircle.h"
#include "KyrFace.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrFilletSurfaceTypeRecognizerTestPeer.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeedsContainer.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);

class KyrFilletSpineAndSidesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    faces_.Append(nullptr);
    recognizer_ = new KyrFilletSurfaceTypeRecognizer(configuration_, brep_.BodyItf(), faces_,
                                                     &tolerance_, nullptr, &seeds_, &excluded_);
  }
  void TearDown() override {
    delete recognizer_;
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  int Objects() const { return factory_.Size(); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTolerance tolerance_;
  KyrListPtrKyrFace faces_;
  KyrDRepSeedsContainer seeds_;
  KyrListPtrKyrFace excluded_;
  KyrFilletSurfaceTypeRecognizer* recognizer_ = nullptr;
};

TEST_F(KyrFilletSpineAndSidesTest, SpineCrossing_NearestToTheReferenceAndPlaneRemoved) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  const KyrMathPlane cut(KyrMathPoint(4, 5, 5), KyrMathDirection(KyrMathVector(1, 0, 0)));
  int before = Objects();
  double t = -1;
  EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::SpineCrossing(*recognizer_, line, cut,
                                                                  KyrMathPoint(), t),
            0);
  EXPECT_NEAR(line->EvalPoint(KyrCrvParam(t)).GetX(), 4.0, 1e-9);
  EXPECT_EQ(Objects(), before);

  // A circle of radius 3 about the origin crosses the plane x = 1 twice: the crossing nearer to
  // the reference (above the x axis) is given.
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 3.0);
  ASSERT_NE(circle, nullptr);
  const KyrMathPlane x1(KyrMathPoint(1, 0, 0), KyrMathDirection(KyrMathVector(1, 0, 0)));
  for (double side : {1.0, -1.0}) {
    ASSERT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::SpineCrossing(
                  *recognizer_, circle, x1, KyrMathPoint(1, 3 * side, 0), t),
              0);
    const KyrMathPoint hit = circle->EvalPoint(KyrCrvParam(t));
    EXPECT_NEAR(hit.GetX(), 1.0, 1e-9);
    EXPECT_GT(hit.GetY() * side, 0.0) << side;
  }

  // A spine parallel to the plane never reaches it; the plane surface is removed all the same.
  const KyrMathPlane aside(KyrMathPoint(0, 0, 1), KyrMathDirection(KyrMathVector(0, 0, 1)));
  before = Objects();
  t = -1;
  EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::SpineCrossing(*recognizer_, line, aside,
                                                                  KyrMathPoint(), t),
            kFail);
  EXPECT_EQ(t, -1);
  EXPECT_EQ(Objects(), before);
  // No spine: an impossible null, reported.
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::SpineCrossing(*recognizer_, nullptr, cut,
                                                                  KyrMathPoint(), t),
            kFail);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
}

TEST_F(KyrFilletSpineAndSidesTest, SideLines_SpanTheSurfaceAtTheExtremeIsoEdges) {
  // The square [0, 2] x [1, 3] of the plane z = 0: its edges u = 0 and u = 2 are iso-lines of
  // the first parameter, v = 1 and v = 3 of the second.
  auto* square = static_cast<KyrFace*>(
      brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{0, 1}, {2, 1}, {2, 3}, {0, 3}}})
          ->GetInterface());
  KyrPCurve* lines[2] = {nullptr, nullptr};
  ASSERT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::SideLines(*recognizer_, square, 1, lines[0],
                                                              lines[1]),
            0);
  auto* first = dynamic_cast<KyrPLine*>(lines[0]);
  auto* second = dynamic_cast<KyrPLine*>(lines[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetStartParam().GetU(), 0.0);
  EXPECT_EQ(second->GetStartParam().GetU(), 2.0);
  EXPECT_EQ(first->GetEndParam().GetU(), 0.0);
  // Across the whole surface, not just the face.
  EXPECT_LT(first->GetStartParam().GetV(), 1.0);
  EXPECT_GT(first->GetEndParam().GetV(), 3.0);
  factory_.Remove(lines[0]);
  factory_.Remove(lines[1]);

  // The largest opening angle of a plane's sections is 0; the side lines are removed.
  const int before = Objects();
  KyrRawColldouble positions;
  positions.Append(0.5);
  positions.Append(1.5);
  double angle = -1;
  EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::MaxOpeningAngle(
                *recognizer_, square, square->GetSurface(), 2, positions, angle),
            0);
  EXPECT_NEAR(angle, 0.0, 1e-12);
  EXPECT_EQ(Objects(), before);
}

TEST_F(KyrFilletSpineAndSidesTest, NoIsoEdge_FailsWithNullLinesAndTheAngleFailsWithIt) {
  // A diamond: none of its edges is an iso-line.
  auto* diamond = static_cast<KyrFace*>(
      brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{1, 0}, {2, 1}, {1, 2}, {0, 1}}})
          ->GetInterface());
  KyrPCurve* lines[2] = {reinterpret_cast<KyrPCurve*>(1), reinterpret_cast<KyrPCurve*>(1)};
  const long reports = KyrOrxnullHooks::Count();
  for (int index : {1, 2}) {
    EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::SideLines(*recognizer_, diamond, index,
                                                                lines[0], lines[1]),
              kFail);
    EXPECT_EQ(lines[0], nullptr);
    EXPECT_EQ(lines[1], nullptr);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports) << "no edge gave a value: nothing to report";
  KyrRawColldouble positions;
  positions.Append(1.0);
  double angle = -1;
  EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::MaxOpeningAngle(
                *recognizer_, diamond, diamond->GetSurface(), 1, positions, angle),
            kFail);
  // An index other than 1 and 2 is an impossible value.
  EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::SideLines(*recognizer_, diamond, 3, lines[0],
                                                              lines[1]),
            kFail);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
}

}  // namespace
