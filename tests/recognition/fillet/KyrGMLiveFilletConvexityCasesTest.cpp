// Fillet convexity: the face rule on the surface kinds with the face's orientations on its
// surface and in its shell, and the computed rule of a rounded box edge at the bounds of its
// offset tests.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRoundedBoxEdge.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

enum class Kind { kCylinder, kSphere, kCone, kPlane };

struct FaceRow {
  const char* name;
  Kind kind;
  short onSurface;  // the face's orientation on its surface
  short inShell;    // its orientation in the shell
  short expected;
};
void PrintTo(const FaceRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletFaceConvexityKindsTest : public ::testing::TestWithParam<FaceRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrSurface* SurfaceOf(Kind kind) {
    const KyrMathPoint o(0, 0, 0);
    const KyrMathDirection z(0, 0, 1);
    switch (kind) {
      case Kind::kCylinder:
        return factory_.CreateCylinder(o, z, 1.0);
      case Kind::kSphere:
        return factory_.CreateSphere(o, 1.0);
      case Kind::kCone:
        return factory_.CreateCone(o, z, 1.0, 0.3);
      case Kind::kPlane:
        break;
    }
    return factory_.CreatePlane(o, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The natural normal of a cylinder, a sphere or a cone points away from the material a fillet
// on it removes: -1, times both orientations; a plane decides nothing.
TEST_P(KyrGMLiveFilletFaceConvexityKindsTest, KindTimesBothOrientations) {
  const FaceRow& row = GetParam();
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  face->SetSurface(SurfaceOf(row.kind), row.onSurface);
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, row.inShell);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto* itf = static_cast<KyrFace*>(face->GetInterface());
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetFilletFaceConvexity(itf, brep_.BodyItf(), nullptr),
            row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrGMLiveFilletFaceConvexityKindsTest,
    ::testing::Values(FaceRow{"Cylinder", Kind::kCylinder, 1, 1, -1},
                      FaceRow{"CylinderReversedInShell", Kind::kCylinder, 1, -1, 1},
                      FaceRow{"CylinderReversedOnSurface", Kind::kCylinder, -1, 1, 1},
                      FaceRow{"CylinderReversedTwice", Kind::kCylinder, -1, -1, -1},
                      FaceRow{"Sphere", Kind::kSphere, 1, 1, -1},
                      FaceRow{"ConeReversedInShell", Kind::kCone, 1, -1, 1},
                      FaceRow{"Plane", Kind::kPlane, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The rounded box edge of radius 2 (its surface a kind with no convexity of its own, so the
// computed rule decides). The offset points of the section ends meet at its centre against the
// face's orientation: a decided answer is -1.
struct RadiusRow {
  const char* name;
  double radius;
  unsigned char strict;
  short expected;
};
void PrintTo(const RadiusRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletComputedConvexityTest : public ::testing::TestWithParam<RadiusRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  kyr_test::RoundedBoxEdge box_{factory_, brep_};
};

TEST_P(KyrGMLiveFilletComputedConvexityTest, OffsetTestsAndNormalLines) {
  const RadiusRow& row = GetParam();
  KyrListPtrKyrFace faces, supports[2];
  faces.Append(box_.roundFace);
  supports[0].Append(static_cast<KyrFace*>(box_.side->GetInterface()));
  supports[1].Append(static_cast<KyrFace*>(box_.top->GetInterface()));
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetFilletBoneConvexity(faces, supports, row.radius,
                                                             brep_.BodyItf(), row.strict),
            row.expected);
}

// The offset points toward the centre lie sqrt(2) (2 - r) apart; with r = 2 - 0.0707121 their
// squared distance, 0.0100004, is just above 10 x resolution (0.01) and below it plus the length
// tolerance: the strict test refuses it, the loose one takes the far side's larger distance.
// A radius below 10 x resolution is decided by where the section ends' normals meet.
INSTANTIATE_TEST_SUITE_P(
    Radii, KyrGMLiveFilletComputedConvexityTest,
    ::testing::Values(RadiusRow{"JustOffTheCentre_Strict", 2.0 - 0.0707121, 1, 0},
                      RadiusRow{"JustOffTheCentre_Loose", 2.0 - 0.0707121, 0, -1},
                      RadiusRow{"FarFromTheRadius_Loose", 0.5, 0, -1},
                      RadiusRow{"SmallAboveTheBound_Strict", 0.02, 1, 0},
                      RadiusRow{"BelowTheBound_Strict", 1e-5, 1, -1},
                      RadiusRow{"BelowTheBound_Loose", 1e-5, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
