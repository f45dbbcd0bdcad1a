// Whether a body is a sphere: a body of patches of one sphere is, one of patches of two spheres
// apart, or of a sphere and a plane, is not.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEnclosedFaces.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The faces: two patches of a sphere of radius 2, the second on the same sphere, on another of
// the same radius elsewhere, or replaced by a square of a plane.
enum class Second { kSameSphere, kOtherCentre, kPlane };

struct SphereRow {
  const char* name;
  Second second;
  bool sphere;
};
void PrintTo(const SphereRow& row, std::ostream* out) { *out << row.name; }

class KyrGMTessformSpheresTest : public ::testing::TestWithParam<SphereRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { configuration_->Release(); }
  // A patch of `sphere` away from its poles and seam, over the quarter of longitudes from `u`.
  KyrVqFace* Patch(KyrSphere* sphere, double u) {
    return kyr_test::FaceOnParameterRectangle(factory_, brep_, sphere, 1, KyrSurParam(u, 0.1),
                                              KyrSurParam(u + kPi / 2, 0.8));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
};

TEST_P(KyrGMTessformSpheresTest, IsSphere_OneCentreAndOneRadius) {
  const SphereRow& row = GetParam();
  KyrSphere* sphere = factory_.CreateSphere(KyrMathPoint(0, 0, 0), 2.0);
  ASSERT_NE(sphere, nullptr);
  std::vector<KyrVqFace*> faces = {Patch(sphere, 0.0)};
  switch (row.second) {
    case Second::kSameSphere:
      faces.push_back(Patch(sphere, kPi));
      break;
    case Second::kOtherCentre:
      faces.push_back(Patch(factory_.CreateSphere(KyrMathPoint(10, 0, 0), 2.0), kPi));
      break;
    case Second::kPlane:
      faces.push_back(brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
      break;
  }
  KyrTestEncloseFaces(brep_, faces);
  EXPECT_EQ(KyrGMTessformUtilities::IsSphere(brep_.BodyItf(), configuration_, &factory_),
            row.sphere);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrGMTessformSpheresTest,
                         ::testing::Values(SphereRow{"TwoPatchesOfOneSphere", Second::kSameSphere, true},
                                           SphereRow{"SpheresApart", Second::kOtherCentre, false},
                                           SphereRow{"AndAPlane", Second::kPlane, false}),
                         [](const ::testing::TestParamInfo<SphereRow>& info) {
                           return info.param.name;
                         });

}  // namespace
