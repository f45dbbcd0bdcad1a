// Which wires of a skin are its ends, on a counterbored hole whose step wire lies between the
// rims along the axis.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestCounterbore.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"

namespace {

class KyrTopRecSkiEndWiresTest : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
};

// The step made of two halves, the skin of both holes' cylinders and the half y >= 0 of the
// step: three wires, the rims at z = 0 and z = 2 and the wire round the other half of the step
// at z = 1, strictly between the rims along the axis. A wire between the ends counts as a step
// in the middle of a prism only in a cylindrical skin (faces on one cylinder); this skin holds
// two radii and a plane, so it is not one, and every wire stays an end.
TEST_F(KyrTopRecSkiEndWiresTest, Counterbore_StepWireOfASkinOfTwoRadiiIsAnEnd) {
  TakeEnclosed(kyr_test::MakeCounterbore(factory_, brep_, true));
  Recognize();
  for (int i = 7; i <= 14; ++i) {
    ASSERT_TRUE(recFaces_[static_cast<size_t>(i)]->IsCylindrical()) << i;
  }
  KyrTopRecSki* hole = container_->CreateSkin(Faces({7, 8, 9, 10, 2, 11, 12, 13, 14}), 0);
  ASSERT_NE(hole, nullptr);
  hole->ComputeBorders();
  hole->SetDirection(KyrMathVector(0, 0, 1));
  ASSERT_EQ(hole->GetNbWires(), 3);
  int steps = 0;
  for (int i = 1; i <= 3; ++i) {
    KyrTopRecWir* wire = hole->GetWire(i);
    double low = 0.0, high = 0.0;
    hole->GetWireAxialExtent(wire, low, high);
    SCOPED_TRACE(i);
    EXPECT_NEAR(high - low, 0.0, 1e-9) << "a wire square to the axis";
    if (std::abs(low - 1.0) < 1e-9) ++steps;
    EXPECT_FALSE(hole->IsWireNotEnd(wire));
  }
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(hole->IsCylindricalSkin());
  EXPECT_EQ(hole->CountEndWires(), 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
