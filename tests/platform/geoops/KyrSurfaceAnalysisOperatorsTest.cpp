// The surface recognizer, the twist analysis and the maximal offset on planes, the only surfaces
// of this platform, and their refusal of anything else.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMaxOffset.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTwistAnalysis.h"

namespace {
// Puts the surface recognizer, the twist analysis and the maximal offset to work on one bounded
// plane held by the fixture. Each operator is made by a creation function, configured, run, read
// and released with Remove; asking for the surface type or checking an offset before Run throws. A
// null surface is refused in two ways: the recognizer's creation returns null, the other two
// throw.
class KyrSurfaceAnalysisOperatorsTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrPlane* plane_ =
      factory_.CreatePlane(KyrMathPoint(1, 2, 3), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1));
  KyrSurLimits limits_{0, 0, 2, 1};
};

TEST_F(KyrSurfaceAnalysisOperatorsTest, Recognizer_PlaneInCanonicalModeNoFillet) {
  KyrSurfaceRecognizer* recognizer = CreateSurfaceRecognizer(&factory_, nullptr, plane_, 0, nullptr,
                                                             nullptr, limits_, 0.01, 0.001);
  ASSERT_NE(recognizer, nullptr);
  EXPECT_THROW(recognizer->GetSurfaceType(), KyrGeoOperatorsError) << "read before the run";
  recognizer->SetCanonicDetection();
  recognizer->Run();
  EXPECT_EQ(recognizer->GetSurfaceType(), 1);
  KyrMathPlane plane;
  recognizer->GetPlane(plane);
  EXPECT_EQ(plane.GetOrigin(), KyrMathPoint(1, 2, 3));
  // The normal is the cross product of the plane's directions in their order: (0, 1, 0) x (0, 0,
  // 1) = (1, 0, 0).
  EXPECT_EQ(plane.GetNormal().GetVector(), KyrMathVector(1, 0, 0));
  EXPECT_EQ(plane.GetFirstDirection().GetVector(), KyrMathVector(0, 1, 0));
  recognizer->Remove();

  KyrSurfaceRecognizer* fillet = CreateSurfaceRecognizer(&factory_, nullptr, plane_, 0, nullptr,
                                                         nullptr, limits_, 0.01, 0.001);
  fillet->SetFilletDetection();
  fillet->Run();
  EXPECT_EQ(fillet->GetSurfaceType(), 0);
  // Starting from 7 shows that the call writes its outputs even when there is no fillet to
  // describe.
  int type = 7;
  double radius = 7.0, further = 7.0;
  fillet->GetFilletData(1, type, radius, further);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(radius, 0.0);
  fillet->Remove();
  EXPECT_EQ(CreateSurfaceRecognizer(&factory_, nullptr, nullptr, 0, nullptr, nullptr, limits_, 0.01,
                                    0.001),
            nullptr);
}

TEST_F(KyrSurfaceAnalysisOperatorsTest, Twist_PlaneHasNone) {
  KyrTwistAnalysis* twist = KyrCreateTwistAnalysis(&factory_, nullptr, plane_, limits_);
  twist->SetSearchAllTwist(1);
  twist->Run();
  // The vector starts with one entry, so finding it empty proves that the call clears what the
  // caller left in it.
  std::vector<double> uvs{1.0};
  EXPECT_EQ(twist->IsTwisted(), 0);
  EXPECT_EQ(twist->GetTwistUVs(uvs), 0);
  EXPECT_TRUE(uvs.empty());
  twist->Remove();
  EXPECT_THROW(KyrCreateTwistAnalysis(&factory_, nullptr, nullptr, limits_), KyrGeoOperatorsError);
}

TEST_F(KyrSurfaceAnalysisOperatorsTest, MaxOffset_PlaneTakesAnyOffset) {
  KyrMaxOffset* offset = KyrCreateMaxOffset(&factory_, nullptr, plane_, limits_);
  // Narrows the analysis to u from 0.5 to 1.5 and v from 0.5 to 0.75, inside the limits given at
  // creation.
  offset->SetLimits(KyrSurLimits(0.5, 0.5, 1.5, 0.75));
  offset->SetRunOption(1);
  EXPECT_THROW(offset->CheckOffset(2.0), KyrGeoOperatorsError) << "read before the run";
  offset->Run();
  EXPECT_TRUE(offset->CheckOffset(2.0));
  // A negative offset goes to the other side of the plane; neither the sign nor the size may
  // matter.
  EXPECT_TRUE(offset->CheckOffset(-1e6));
  EXPECT_EQ(offset->GetRunOption(), 1);
  offset->Remove();
  EXPECT_THROW(KyrCreateMaxOffset(&factory_, nullptr, nullptr, limits_), KyrGeoOperatorsError);
}
}  // namespace
