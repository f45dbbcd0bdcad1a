// A round bar whose cylinder is split into two half faces (each of four chords along its rims,
// so that the halves share only their two seams) between two planar ends: the skin of the two
// halves has two border wires, each bordering both faces.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCylinder.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"
#include "KyrVqFace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class KyrTopRecSkiHalfCylindersTest : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
};

// The halves over the angles [0, pi] and [pi, 2 pi], height 2, each bounded by its two seams and
// two chords along each rim; the caps through the corners at the angles 0, pi/2, pi, 3 pi/2.
// Each wire meets both halves, so the first wire in bucket order orders the faces; the rims are
// closed rings of convex edges: regular profiles, and the skin stays an extrusion.
TEST_F(KyrTopRecSkiHalfCylindersTest, TwoHalves_TwoWiresEachBorderingBoth) {
  const double h = 2.0;
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  std::vector<KyrVqFace*> faces;
  for (int half = 0; half < 2; ++half) {
    const double u0 = half * kPi;
    faces.push_back(kyr_test::FaceOnParameterPolygon(
        factory_, brep_, cylinder, 1,
        {KyrSurParam(u0, 0), KyrSurParam(u0 + kPi / 2, 0), KyrSurParam(u0 + kPi, 0),
         KyrSurParam(u0 + kPi, h), KyrSurParam(u0 + kPi / 2, h), KyrSurParam(u0, h)}));
  }
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  faces.push_back(brep_.MakeFace({0, 0, h}, x, y, {{{2, 0}, {0, 2}, {-2, 0}, {0, -2}}}));
  faces.push_back(brep_.MakeFace({0, 0, 0}, y, x, {{{0, 2}, {-2, 0}, {0, -2}, {2, 0}}}));
  TakeEnclosed(faces);
  Recognize();
  ASSERT_TRUE(recFaces_[0]->IsCylindrical());
  ASSERT_TRUE(recFaces_[1]->IsCylindrical());
  KyrTopRecSki* skin = container_->CreateSkin(Faces({0, 1}), 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  ASSERT_EQ(skin->GetNbWires(), 2);
  for (int i = 1; i <= 2; ++i) {
    KyrTopRecWir* wire = skin->GetWire(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(wire->GetNbEdges(), 4);
    EXPECT_TRUE(wire->BordersFace(recFaces_[0]));
    EXPECT_TRUE(wire->BordersFace(recFaces_[1]));
    EXPECT_TRUE(wire->IsRegularProfile());
  }
  EXPECT_TRUE(skin->IsFacesOrdered());
  EXPECT_TRUE(skin->IsExtrusion());
  EXPECT_EQ(skin->NextFaceIndex(2), 1);
  EXPECT_EQ(skin->PreviousFaceIndex(1), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
