// The convexity of one fillet face: the sign of its surface kind on the natural normal, times
// the face's orientation on its surface and in its shell.

#include <gtest/gtest.h>

#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrGMLiveFilletFaceConvexityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
  }
  // The top face of the cube put on a torus of the frame (x, y, `third`) with `orientation`.
  KyrFace* TopOnTorus(const KyrMathVector& third, short orientation) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), third);
    KyrTorus* torus = factory_.CreateTorus(axis, 3.0, 1.0);
    EXPECT_NE(torus, nullptr);
    solid_.faces[1]->SetSurface(torus, orientation);
    return static_cast<KyrFace*>(solid_.faces[1]->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrGMLiveFilletFaceConvexityTest, Torus_SignOfItsFrameTimesTheFaceOrientations) {
  struct Row {
    const char* name;
    double third;
    short orientation;
    short expected;
  } const rows[] = {
      {"rightHanded", 1.0, 1, -1},
      {"rightHandedFaceReversed", 1.0, -1, 1},
      {"mirroredFrame", -1.0, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrFace* face = TopOnTorus(KyrMathVector(0, 0, row.third), row.orientation);
    EXPECT_EQ(KyrGMLiveFilletUtilities::GetFilletFaceConvexity(face, brep_.BodyItf(), nullptr),
              row.expected);
    // In no shell of the body, and without body, the face tells nothing.
    EXPECT_EQ(KyrGMLiveFilletUtilities::GetFilletFaceConvexity(face, nullptr, nullptr), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveFilletFaceConvexityTest, GivenShell_ItsOrientationWhenItHoldsTheFace) {
  KyrFace* face = TopOnTorus(KyrMathVector(0, 0, 1), 1);
  auto* shell = static_cast<KyrShell*>(solid_.shells[0]->GetInterface());
  // The shell that holds the face answers without body; one that does not hold it leaves the
  // answer to the body's shell.
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetFilletFaceConvexity(face, nullptr, shell), -1);
  KyrGeoFactory otherFactory;
  KyrTestBrep other(otherFactory);
  KyrTestBrep::Solid otherSolid = other.MakeClosedCube();
  auto* otherShell = static_cast<KyrShell*>(otherSolid.shells[0]->GetInterface());
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetFilletFaceConvexity(face, nullptr, otherShell), 0);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetFilletFaceConvexity(face, brep_.BodyItf(), otherShell),
            -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
