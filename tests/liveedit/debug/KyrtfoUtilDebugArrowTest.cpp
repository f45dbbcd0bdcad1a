// The arrow marks of the debug display (a cylinder with a cone head, a part of a torus with two
// cone heads), sized by the body, and the text annotations put on cells.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDebugUI.h"
#include "KyrOrxMode.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"
#include "KyrUnicodeString.h"
#include "KyrVqFace.h"
#include "KyrtfoUtilDebug.h"

namespace {

class KyrtfoUtilDebugArrowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 4, 2));  // size 10
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrBody& Body() { return *brep_.BodyItf(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrtfoUtilDebugArrowTest, StraightArrow_ShaftAndHeadScaledByTheBody) {
  KyrListPtrKyrGeometry objects;
  const KyrMathPoint start(1, 1, 1), end(1, 1, 4);
  KyrtfoUtilDebug::DisplayArrow(Body(), start, end, 15, 0, 0, &objects);
  ASSERT_EQ(objects.Size(), 2);
  auto* shaft = dynamic_cast<KyrCylinder*>(objects[1]);
  auto* head = dynamic_cast<KyrCone*>(objects[2]);
  ASSERT_NE(shaft, nullptr);
  ASSERT_NE(head, nullptr);
  // The shaft about the line from start to end, of radius size / 1000.
  EXPECT_NEAR(shaft->GetRadius(), 0.01, 1e-6);  // the box is a little larger
  EXPECT_NEAR(shaft->GetOrigin().DistanceTo(start), 0.0, 1e-12);
  EXPECT_NEAR(shaft->GetThirdDirection().GetZ(), 1.0, 1e-12);
  // The head's apex 5 * size / 1000 beyond the end, opening back to it, its wall at 60 degrees
  // from its base plane.
  EXPECT_NEAR(head->GetApex().DistanceTo(KyrMathPoint(1, 1, 4.05)), 0.0, 1e-5);
  EXPECT_NEAR(head->GetThirdDirection().GetZ(), -1.0, 1e-12);
  EXPECT_NEAR(head->GetBaseAngle(), std::acos(-1.0) / 3.0, 1e-12);
  for (KyrGeometry* made : objects) {
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(made->GetColor(r, g, b));
    EXPECT_EQ(r, 15);
    EXPECT_EQ(made->GetMode(), KyrOrxModeCreation);
  }
  // No list: the marks are still made; a point arrow makes nothing.
  KyrtfoUtilDebug::DisplayArrow(Body(), start, end, 15, 0, 0, nullptr);
  KyrtfoUtilDebug::DisplayArrow(Body(), start, start, 15, 0, 0, &objects);
  EXPECT_EQ(objects.Size(), 2);
}

TEST_F(KyrtfoUtilDebugArrowTest, CurvedArrow_TorusBetweenThePointsAndTwoHeadsAtTheSecond) {
  KyrListPtrKyrGeometry objects;
  const KyrMathPoint p(0, 0, 0), q(4, 0, 0);
  KyrtfoUtilDebug::DisplayCurveArrow(Body(), p, q, KyrMathVector(0, 1, 0), 0, 15, 0, &objects);
  ASSERT_EQ(objects.Size(), 3);
  auto* torus = dynamic_cast<KyrTorus*>(objects[1]);
  ASSERT_NE(torus, nullptr);
  EXPECT_NEAR(torus->GetOrigin().DistanceTo(KyrMathPoint(2, 0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(torus->GetMajorRadius(), 2.0, 1e-12);
  EXPECT_NEAR(std::fabs(torus->GetThirdDirection().GetZ()), 1.0, 1e-12);  // in the plane z = 0
  // The heads: the gap angle is min(pi / 4, 10 t / (d / 2)) with t = size / 5000 and d = 4.
  const double gap = (10.0 * 10.0 / 5000.0) / 2.0;
  KyrMathAxis axis;
  torus->GetAxisSystem(axis);
  for (int k : {2, 3}) {
    auto* head = dynamic_cast<KyrCone*>(objects[k]);
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->GetApex().DistanceTo(q), 0.0, 1e-12) << k;
    const double angle = k == 2 ? gap : 2.0 * std::acos(-1.0) - gap;
    const KyrMathPoint base = axis.GetOrigin() +
                              axis.GetFirstDirection() * (2.0 * std::cos(angle)) +
                              axis.GetSecondDirection() * (2.0 * std::sin(angle));
    const KyrMathVector toBase = base - q;
    EXPECT_NEAR(head->GetThirdDirection().Dot(toBase) / toBase.Norm(), 1.0, 1e-9) << k;
  }
  // Aligned points give no plane: no torus and no heads.
  KyrtfoUtilDebug::DisplayCurveArrow(Body(), p, q, KyrMathVector(1, 0, 0), 0, 15, 0, &objects);
  EXPECT_EQ(objects.Size(), 3);
}

TEST_F(KyrtfoUtilDebugArrowTest, Annotation_AtThePositionOrTheCellsCentre) {
  KyrOrxDebugUI::Reset();
  auto* face = dynamic_cast<KyrCell*>(solid_.faces[0]->GetInterface());
  ASSERT_NE(face, nullptr);
  const int colour[3] = {1, 2, 3};
  const double at[3] = {0.1, 0.2, 0.3};
  EXPECT_EQ(KyrtfoUtilDebug::PutAnnotationOnCell(face, "tag 7", colour, "Tags", at), nullptr);
  EXPECT_EQ(KyrtfoUtilDebug::PutAnnotationOnCell(face, "centre", nullptr, "Tags", nullptr),
            nullptr);
  // Nothing for an empty text or no cell.
  KyrtfoUtilDebug::PutAnnotationOnCell(face, "", colour, "Tags", at);
  KyrtfoUtilDebug::PutAnnotationOnCell(nullptr, "x", colour, "Tags", at);
  const auto& texts = KyrOrxDebugUI::GetTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].group, "Tags");
  EXPECT_EQ(texts[0].text, "tag 7");
  EXPECT_EQ(texts[0].object, face->GetImpl());
  EXPECT_NEAR(texts[0].position.DistanceTo(KyrMathPoint(0.1, 0.2, 0.3)), 0.0, 1e-6);
  EXPECT_EQ(texts[0].red + texts[0].green + texts[0].blue, 6);
  EXPECT_EQ(texts[0].flag, 1);
  EXPECT_EQ(texts[0].value, 111);
  // The bottom face z = 0 of the box [0, 10] x [0, 4] x [0, 2] has its centre at (5, 2, 0).
  EXPECT_NEAR(texts[1].position.DistanceTo(KyrMathPoint(5, 2, 0)), 0.0, 1e-5);
  KyrOrxDebugUI::Reset();
}

}  // namespace
