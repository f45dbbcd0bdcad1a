// The steepness bound of the neutral-face check of the live draft utilities, on a bottom face
// and a side face meeting at a sharp edge.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {

using Utils = KyrGMLiveDraftUtilities;

// The closed unit cube: its bottom face is the drafted face, its face y = 0 the candidate.
class KyrGMLiveDraftNeutralCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    bottom_ = static_cast<KyrFace*>(solid.faces[0]->GetInterface());
    side_ = static_cast<KyrFace*>(solid.faces[2]->GetInterface());
    const KyrSurLimits* box = side_->Get2DBoundingBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(side_->EvalNormal(box->GetParamAt(0.5, 0.5), normal_, 0));
  }
  void TearDown() override { configuration_->Release(); }
  // Whether the side face survives the check against `direction`.
  bool Kept(const KyrMathDirection& direction) {
    Utils utilities(configuration_);
    KyrListPtrKyrFace candidates;
    candidates.Append(side_);
    const double neutralMax = 0.1;
    utilities.CheckNeutralFaces(brep_.BodyItf(), bottom_, &direction, nullptr, &neutralMax,
                                candidates);
    return candidates.Size() == 1;
  }
  // The direction at `angle` from the side face's normal, turned towards z.
  KyrMathDirection At(double angle) const {
    return KyrMathDirection(normal_ * std::cos(angle) + KyrMathVector(0, 0, 1) * std::sin(angle));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrFace* bottom_ = nullptr;
  KyrFace* side_ = nullptr;
  KyrMathVector normal_;
};

// A candidate exactly 75.5 degrees from the direction stays; a hair steeper it goes.
TEST_F(KyrGMLiveDraftNeutralCheckTest, ExactlyAtTheSteepestAngleStays) {
  const double steepest = 75.5 * KyrDegreeToRadian;
  // The angle whose direction measures exactly the bound from the normal, to the last bit.
  double angle = steepest;
  bool found = false;
  for (int step = 0; step < 200 && !found; ++step) {
    const double measured = Utils::AngleBetween(At(angle).GetVector(), normal_);
    if (measured == steepest) {
      found = true;
    } else {
      angle = std::nextafter(angle, measured < steepest ? 10.0 : -10.0);
    }
  }
  ASSERT_TRUE(found);
  EXPECT_TRUE(Kept(At(angle))) << "not more than 75.5 degrees";
  EXPECT_FALSE(Kept(At(steepest + 1e-9)));
  EXPECT_TRUE(Kept(At(steepest - 1e-9)));
}

}  // namespace
