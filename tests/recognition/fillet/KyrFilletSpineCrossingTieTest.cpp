// The spine crossing of variable-radius analysis when a spine crosses a plane twice at the same
// distance from the reference point.

#include <gtest/gtest.h>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrFace.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrFilletSurfaceTypeRecognizerTestPeer.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "live/KyrDRepSeedsContainer.h"

namespace {

class KyrFilletSpineCrossingTieTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTolerance tolerance_;
  KyrDRepSeedsContainer seeds_;
  KyrListPtrKyrFace excluded_;
};

// A circle of radius 2 about the origin in the plane z = 0 crosses the plane y = 0 at (2, 0, 0)
// and (-2, 0, 0), both exactly as far from (0, 5, 0): the first the intersection reports (the
// one of lower circle parameter, at x = 2) is kept.
TEST_F(KyrFilletSpineCrossingTieTest, ACrossingTieKeepsTheFirstFound) {
  KyrListPtrKyrFace faces;
  faces.Append(nullptr);
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, brep_.BodyItf(), faces, &tolerance_,
                                            nullptr, &seeds_, &excluded_);
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 2.0);
  ASSERT_NE(circle, nullptr);
  const KyrMathPlane y0(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 1, 0)));
  const KyrMathPoint reference(0, 5, 0);
  double t = -1.0;
  ASSERT_EQ(
      KyrFilletSurfaceTypeRecognizerTestPeer::SpineCrossing(recognizer, circle, y0, reference, t),
      0);
  const KyrMathPoint hit = circle->EvalPoint(KyrCrvParam(t));
  EXPECT_NEAR(hit.GetY(), 0.0, 1e-9);
  EXPECT_NEAR(hit.GetX(), 2.0, 1e-9);
}

}  // namespace
