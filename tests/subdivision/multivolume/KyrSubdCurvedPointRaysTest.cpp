// Points classified by the rays against the faces of the library's curved bodies: a ball, a
// cone, a truncated cone and a ring, each point inside or outside by an exact margin (away
// from the boundary by at least a hundredth), including the ring's hole and the points near a
// pole, an apex and a seam.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCone.h"
#include "KyrMakeSphere.h"
#include "KyrMakeTorus.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

struct RayCase {
  const char* name;
  std::function<KyrBody*(KyrGeoFactory&)> make;
  double point[3];
  int expected;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdCurvedPointRaysTest : public ::testing::TestWithParam<RayCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrSubdCurvedPointRaysTest, ClassifyPoint_AnswersTheExactSide) {
  const RayCase& c = GetParam();
  KyrBody* body = c.make(factory_);
  ASSERT_NE(body, nullptr);
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrListPtrKyrCell cells;
  impl->GetAllCells(cells, 2);
  std::vector<KyrSubdFace*> faces;
  for (KyrCell* cell : cells)
    faces.push_back(KyrOrxTopologyImpl::GetImplementVqFace(cell)->GetSubdFace());
  for (KyrSubdFace* face : faces) ASSERT_NE(face, nullptr);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrSubdPointVolumeRay ray(&factory_, &data, impl->GetBoundingBox(),
                            static_cast<int>(faces.size()), faces.data(), c.point, 1e-3);
  ray.ClassifyPoint();
  EXPECT_EQ(ray.GetResult(), c.expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The ball of radius 2 about the origin, the cone of radius 2 on the disc about the origin with
// its apex 4 above, the truncated cone of radii 2 (at z = 0) and 1 (at z = 2), and the ring of
// radii 3 and 1 about the z axis.
KyrBody* Ball(KyrGeoFactory& f) { return KyrMakeSphere(f, KyrMathPoint(0, 0, 0), 2); }
KyrBody* Cone(KyrGeoFactory& f) { return KyrMakeCone(f, KyrMathPoint(0, 0, 0), 2, 0, 4); }
KyrBody* Frustum(KyrGeoFactory& f) { return KyrMakeCone(f, KyrMathPoint(0, 0, 0), 2, 1, 2); }
KyrBody* Ring(KyrGeoFactory& f) { return KyrMakeTorus(f, KyrMathPoint(0, 0, 0), 3, 1); }

INSTANTIATE_TEST_SUITE_P(
    Curved, KyrSubdCurvedPointRaysTest,
    ::testing::Values(RayCase{"BallCentre", Ball, {0, 0, 0}, 1},
                      RayCase{"BallNearTheNorthPole", Ball, {0, 0, 1.98}, 1},
                      RayCase{"BallBeyondTheSouthPole", Ball, {0, 0, -2.02}, -1},
                      RayCase{"BallNearTheSeam", Ball, {1.98, 0.001, 0.1}, 1},
                      RayCase{"BallInsideOffTheAxes", Ball, {1.3, 1.3, 0.5}, 1},
                      RayCase{"BallOutsideOffTheAxes", Ball, {1.5, 1.5, 0.1}, -1},
                      RayCase{"BallInTheBoxOutOfTheBall", Ball, {1.9, 1.9, 1.9}, -1},
                      RayCase{"ConeOnTheAxis", Cone, {0, 0, 2}, 1},
                      RayCase{"ConeBelowTheApex", Cone, {0, 0, 3.98}, 1},
                      RayCase{"ConeAboveTheApex", Cone, {0, 0, 4.02}, -1},
                      RayCase{"ConeInsideTheSlope", Cone, {0.48, 0, 3}, 1},
                      RayCase{"ConeOutsideTheSlope", Cone, {0.52, 0, 3}, -1},
                      RayCase{"ConeBelowTheBase", Cone, {0.5, 0.5, -0.01}, -1},
                      RayCase{"FrustumNearTheBottomRim", Frustum, {0, -1.98, 0.01}, 1},
                      RayCase{"FrustumAboveTheTop", Frustum, {0.5, 0, 2.01}, -1},
                      RayCase{"FrustumOutsideTheSlope", Frustum, {1.55, 0, 1}, -1},
                      RayCase{"FrustumInsideTheSlope", Frustum, {1.45, 0, 1}, 1},
                      RayCase{"RingTubeCentre", Ring, {3, 0, 0}, 1},
                      RayCase{"RingHole", Ring, {0, 0, 0}, -1},
                      RayCase{"RingNearTheOuterEquator", Ring, {0, 3.98, 0}, 1},
                      RayCase{"RingBeyondTheOuterEquator", Ring, {-4.02, 0, 0}, -1},
                      RayCase{"RingInsideTheTubeOffTheAxes", Ring, {1.8, 1.8, 0.5}, 1},
                      RayCase{"RingAboveTheTube", Ring, {2.2, 0, 0.7}, -1}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

}  // namespace
