// The support services of the closing and rotating of faces: the turned copy of a closed
// support (same surface of space, angle counted from elsewhere) and the seam position that
// falls in the widest gap between the boxes of a set of supports.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "KyrAnalyticOffset.h"
#include "KyrCellTagHashTable.h"
#include "KyrCone.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrElementarySurface.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrGeometricTypes.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyCloseRotateOperator.h"
#include "KyrSimplifyCylinderFaces.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyMergeTestFixture.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTorus.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr double kTwoPi = 2.0 * KyrPI;

KyrMathAxis Axis(bool leftHanded, const KyrMathPoint& origin = KyrMathPoint(1, 2, 3)) {
  // A tilted frame: the axis along (0, 1, 1), the angle 0 along x.
  const KyrMathVector first(1, 0, 0);
  const KyrMathVector third(0, std::sqrt(0.5), std::sqrt(0.5));
  const KyrMathVector second = leftHanded ? first.Cross(third) : third.Cross(first);
  KyrMathAxis axis;
  axis.Set(origin, first, second, third);
  return axis;
}

enum class Kind { kCylinder, kCone, kSphere, kTorus };

struct RotationRow {
  const char* name;
  Kind kind;
  bool leftHanded;
  double u;  // the parameter of the old surface where the new one starts its angle
};

void PrintTo(const RotationRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyCloseRotateSurfacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrSurface* Make(Kind kind, const KyrMathAxis& axis) {
    switch (kind) {
      case Kind::kCylinder:
        return factory_.CreateCylinder(axis, 2.0);
      case Kind::kCone:
        return factory_.CreateCone(axis, 1.5, 0.3);
      case Kind::kSphere:
        return factory_.CreateSphere(axis, 2.5);
      case Kind::kTorus:
        return factory_.CreateTorus(axis, 3.0, 1.0);
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
};

class KyrSimplifyCloseRotateRotationTest : public KyrSimplifyCloseRotateSurfacesTest,
                                           public ::testing::WithParamInterface<RotationRow> {};

// The turned support is a new surface of the same kind and values whose point (u, v) is the
// old surface's point (u + shift, v): the seam moves, the geometry does not.
TEST_P(KyrSimplifyCloseRotateRotationTest, RotateSurfaceToParameter_SameSurfaceSeamMoved) {
  const RotationRow& row = GetParam();
  KyrSurface* old = Make(row.kind, Axis(row.leftHanded));
  ASSERT_NE(old, nullptr);
  KyrSurface* turned = KyrSimplifyCloseRotateOperator::RotateSurfaceToParameter(
      &factory_, KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2, old, row.u);
  ASSERT_NE(turned, nullptr);
  EXPECT_NE(turned, old);
  EXPECT_EQ(turned->GetVolatileType(), old->GetVolatileType());
  auto* a = dynamic_cast<KyrElementarySurface*>(old);
  auto* b = dynamic_cast<KyrElementarySurface*>(turned);
  ASSERT_TRUE(a && b);
  EXPECT_NEAR((a->GetOrigin() - b->GetOrigin()).Norm(), 0.0, 1e-12);
  EXPECT_NEAR((a->GetThirdDirection() - b->GetThirdDirection()).Norm(), 0.0, 1e-12);
  KyrSurLimits limits;
  old->GetLimits(limits);
  double uMin, vMin, uMax, vMax;
  limits.GetExtremities(uMin, vMin, uMax, vMax);
  const double vLow = std::max(vMin, -3.0), vHigh = std::min(vMax, 3.0);
  for (double s : {0.0, 0.4, 2.0, 5.9})
    for (double t : {0.1, 0.5, 0.9}) {
      const double v = vLow + t * (vHigh - vLow);
      const KyrMathPoint expected = old->EvalPoint(KyrSurParam(s + row.u, v));
      const KyrMathPoint got = turned->EvalPoint(KyrSurParam(s, v));
      EXPECT_NEAR((expected - got).Norm(), 0.0, 1e-9) << "u " << s << " v " << v;
    }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

const RotationRow kRotationRows[] = {
    {"Cylinder", Kind::kCylinder, false, 1.0},
    {"CylinderLeftHanded", Kind::kCylinder, true, 1.0},
    {"ConeHalfTurn", Kind::kCone, false, KyrPI},
    {"ConeLeftHanded", Kind::kCone, true, 4.5},
    {"Sphere", Kind::kSphere, false, 2.2},
    {"TorusLeftHanded", Kind::kTorus, true, 0.7},
    {"TorusWholeTurnIsTheSame", Kind::kTorus, false, kTwoPi},
};

INSTANTIATE_TEST_SUITE_P(Kinds, KyrSimplifyCloseRotateRotationTest,
                         ::testing::ValuesIn(kRotationRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A support that is not an elementary surface, or no support, is refused by a null report.
TEST_F(KyrSimplifyCloseRotateSurfacesTest, OtherKindsAndNulls_NullReportAndNoSurface) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(KyrSimplifyCloseRotateOperator::RotateSurfaceToParameter(&factory_, 0, plane, 1.0),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrSimplifyCloseRotateOperator::CreateRotatedSurface(&factory_, 0, plane, Axis(false),
                                                                 0.0, kTwoPi, 0.0, 1),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(KyrSimplifyCloseRotateOperator::RotateSurfaceToParameter(&factory_, 0, nullptr, 1.0),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  KyrSurface* cylinder = Make(Kind::kCylinder, Axis(false));
  EXPECT_EQ(KyrSimplifyCloseRotateOperator::RotateSurfaceToParameter(nullptr, 0, cylinder, 1.0),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
}

// The made support takes the given axis system and keeps the defining values of the old one.
TEST_F(KyrSimplifyCloseRotateSurfacesTest, CreateRotatedSurface_GivenAxisSameValues) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(5, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
           KyrMathVector(1, 0, 0));
  auto* cone = static_cast<KyrCone*>(Make(Kind::kCone, Axis(false)));
  auto* made = dynamic_cast<KyrCone*>(KyrSimplifyCloseRotateOperator::CreateRotatedSurface(
      &factory_, KyrOrxVersionLevel_Simplify_CloseRotateOp_CorrectedConeUVParams, cone, axis, 0.0,
      kTwoPi, 0.0, 1));
  ASSERT_NE(made, nullptr);
  EXPECT_DOUBLE_EQ(made->GetRadius(), cone->GetRadius());
  EXPECT_DOUBLE_EQ(made->GetHalfAngle(), cone->GetHalfAngle());
  EXPECT_NEAR((made->GetOrigin() - KyrMathPoint(5, 0, 0)).Norm(), 0.0, 1e-12);
  EXPECT_NEAR((made->GetFirstDirection() - KyrMathVector(0, 1, 0)).Norm(), 0.0, 1e-12);
  EXPECT_NEAR((made->GetThirdDirection() - KyrMathVector(1, 0, 0)).Norm(), 0.0, 1e-12);

  auto* torus = static_cast<KyrTorus*>(Make(Kind::kTorus, Axis(false)));
  auto* madeTorus = dynamic_cast<KyrTorus*>(KyrSimplifyCloseRotateOperator::CreateRotatedSurface(
      &factory_, 0, torus, axis, 0.0, kTwoPi, -kTwoPi, 0));
  ASSERT_NE(madeTorus, nullptr);
  EXPECT_DOUBLE_EQ(madeTorus->GetMajorRadius(), 3.0);
  EXPECT_DOUBLE_EQ(madeTorus->GetMinorRadius(), 1.0);
}

// A torus turned in v by a part of a turn keeps its points at their (u, v) and moves its tube's
// seam by the angle: its v range starts there, and a point of the tube just past the old seam
// now reads its angle a turn further, before the new seam.
TEST_F(KyrSimplifyCloseRotateSurfacesTest, TorusTurnedInV_SeamMovesOnTheTube) {
  auto* torus = static_cast<KyrTorus*>(Make(Kind::kTorus, Axis(false)));
  KyrTorus* made = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              made = dynamic_cast<KyrTorus*>(KyrSimplifyCloseRotateOperator::CreateRotatedSurface(
                  &factory_, 0, torus, Axis(false), 0.0, kTwoPi, 1.0, 0));
            }),
            "");
  ASSERT_NE(made, nullptr);
  KyrSurLimits limits;
  made->GetLimits(limits);
  EXPECT_DOUBLE_EQ(limits.GetLow().GetV(), 1.0);
  EXPECT_DOUBLE_EQ(limits.GetHigh().GetV(), 1.0 + kTwoPi);
  for (const KyrSurParam at : {KyrSurParam(0.3, 1.5), KyrSurParam(4.0, 6.9)})
    EXPECT_NEAR((made->EvalPoint(at) - torus->EvalPoint(at)).Norm(), 0.0, 1e-12);
  KyrSurParam read;
  ASSERT_TRUE(made->InvertPoint(torus->EvalPoint(KyrSurParam(2.0, 0.5)), read));
  EXPECT_NEAR(read.GetU(), 2.0, 1e-12);
  EXPECT_NEAR(read.GetV(), 0.5 + kTwoPi, 1e-12);
}

// Boxes of the seam search: each row lists (support index, uLow, uHigh); index 0 is the
// reference cylinder, 1 the same cylinder with its angle counted from a quarter turn further,
// 2 the same cylinder in a left-handed frame, 3 a cylinder of another axis.
struct SeamBox {
  int support;
  double low;
  double high;
};

struct SeamRow {
  const char* name;
  std::vector<SeamBox> boxes;
  bool found;
  double seam;
};

void PrintTo(const SeamRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyCloseRotateSeamTest : public KyrSimplifyCloseRotateSurfacesTest,
                                       public ::testing::WithParamInterface<SeamRow> {};

TEST_P(KyrSimplifyCloseRotateSeamTest, FindSeamParameter_MiddleOfTheWidestGap) {
  const SeamRow& row = GetParam();
  KyrMathAxis quarter;
  quarter.Set(KyrMathPoint(0, 0, 4), KyrMathVector(0, 1, 0), KyrMathVector(-1, 0, 0),
              KyrMathVector(0, 0, 1));
  KyrMathAxis mirrored;
  mirrored.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
               KyrMathVector(0, 0, 1));
  KyrMathAxis apart;
  apart.Set(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
            KyrMathVector(0, 0, 1));
  KyrSurface* cylinders[4] = {
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0),
      factory_.CreateCylinder(quarter, 2.0), factory_.CreateCylinder(mirrored, 2.0),
      factory_.CreateCylinder(apart, 2.0)};
  // The reference's angle 0 lies along x, like the frames above (CreatePlane's choice).
  ASSERT_NEAR(
      (static_cast<KyrCylinder*>(cylinders[0])->GetFirstDirection() - KyrMathVector(1, 0, 0))
          .Norm(),
      0.0, 1e-12);
  KyrListPtrKyrSurface supports;
  std::vector<KyrSurLimits> limits;
  limits.reserve(row.boxes.size());
  KyrRawCollPV boxes;
  for (const SeamBox& box : row.boxes) {
    supports.Append(cylinders[box.support]);
    limits.emplace_back(box.low, -1.0, box.high, 1.0);
  }
  for (KyrSurLimits& box : limits) boxes.Append(&box);
  double seam = -100.0;
  unsigned char found = 7;
  KyrSimplifyCloseRotateOperator::FindSeamParameter(nullptr, cylinders[0], supports, boxes, seam,
                                                    found);
  EXPECT_EQ(found, row.found ? 1 : 0);
  if (row.found)
    EXPECT_NEAR(seam, row.seam, 1e-9);
  else
    EXPECT_EQ(seam, -100.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

const SeamRow kSeamRows[] = {
    // The gap after [3, 4] runs around the seam to 0.5: its middle is past 2 pi - 1.
    {"TwoBoxesGapAcrossTheSeam", {{0, 0.5, 1.5}, {0, 3.0, 4.0}}, true, 0.5 * (4.0 + 0.5 + kTwoPi)},
    {"GapInsideThePeriod", {{0, 0.0, 1.0}, {0, 4.0, kTwoPi}}, true, 2.5},
    {"OneBoxLeavesTheRestOfTheTurn", {{0, 1.0, 2.0}}, true, 1.5 + KyrPI},
    {"FullTurnNoGap", {{0, 0.0, kTwoPi}}, false, 0.0},
    {"GapsBelowATwentiethOfTheTurn", {{0, 0.0, 3.0}, {0, 3.2, kTwoPi}}, false, 0.0},
    // [-1, 1] is read as [2 pi - 1, 2 pi] and [0, 1].
    {"BoxAcrossTheSeamIsSplit", {{0, -1.0, 1.0}, {0, 2.0, 3.0}}, true, 0.5 * (3.0 + kTwoPi - 1.0)},
    {"BoxOnePeriodAway",
     {{0, kTwoPi + 0.5, kTwoPi + 1.5}, {0, 3.0, 4.0}},
     true,
     0.5 * (4.0 + 0.5 + kTwoPi)},
    // [0, 1] of the quarter-turned cylinder is [pi / 2, pi / 2 + 1] of the reference.
    {"BoxOfATurnedSupport",
     {{1, 0.0, 1.0}, {0, 3.0, 5.0}},
     true,
     0.5 * (5.0 - kTwoPi + 0.5 * KyrPI)},
    // [0.5, 1.5] of the mirrored cylinder is [2 pi - 1.5, 2 pi - 0.5] of the reference.
    {"BoxOfAMirroredSupport", {{2, 0.5, 1.5}, {0, 1.0, 2.0}}, true, 0.5 * (2.0 + kTwoPi - 1.5)},
    {"SupportOfAnotherAxisEndsTheSearch", {{0, 0.0, 1.0}, {3, 2.0, 3.0}}, false, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Boxes, KyrSimplifyCloseRotateSeamTest, ::testing::ValuesIn(kSeamRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Boxes that do not match the supports are refused by a null report, nothing found.
TEST_F(KyrSimplifyCloseRotateSurfacesTest, FindSeamParameter_BoxesNotMatching_NullReport) {
  KyrSurface* cylinder = Make(Kind::kCylinder, Axis(false));
  KyrListPtrKyrSurface supports;
  supports.Append(cylinder);
  KyrRawCollPV boxes;
  double seam = 3.0;
  unsigned char found = 1;
  KyrSimplifyCloseRotateOperator::FindSeamParameter(nullptr, cylinder, supports, boxes, seam,
                                                    found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(seam, 3.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace

namespace {

using KyrSimplifyMergeTesting::DomainItf;
using KyrSimplifyMergeTesting::Itf;

class KyrSimplifyCloseRotateGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrSimplifyTestData owned_;
  KyrTopData& data_ = owned_.data;
};

// Groups whose faces lie on planes have no closed support to turn: at every level, in exact
// and tolerant mode, the groups, their faces and their supports stay as they are.
TEST_F(KyrSimplifyCloseRotateGroupsTest, GroupsOnPlanes_LeftUnchanged) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrCellTagHashTable first;
  first.Insert(Itf(cube.faces[0]));
  first.Insert(Itf(cube.faces[2]));
  KyrCellTagHashTable second;
  second.Insert(Itf(cube.faces[4]));
  KyrRawCollPV groups;
  groups.Append(&first);
  groups.Append(&second);
  KyrCellTagHashTable vanishing;
  KyrSimplifyEquivalenceClasses classes(&factory_, nullptr, 10.0);
  KyrSurface* supports[3] = {cube.faces[0]->GetSurface(), cube.faces[2]->GetSurface(),
                             cube.faces[4]->GetSurface()};
  for (short level :
       {static_cast<short>(KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2 - 1),
        static_cast<short>(KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2)})
    for (unsigned char tolerant : {0, 1}) {
      KyrSimplifyCloseRotateOperator rotator(&factory_, &data_, brep.BodyItf(),
                                             DomainItf(cube.shells[0]), nullptr, level, tolerant);
      rotator.SimplifyGroups(&groups, &vanishing, tolerant ? &classes : nullptr);
      EXPECT_EQ(groups.Size(), 2);
      EXPECT_EQ(first.Size(), 2);
      EXPECT_TRUE(first.Locate(Itf(cube.faces[0])) && first.Locate(Itf(cube.faces[2])));
      EXPECT_EQ(second.Size(), 1);
      EXPECT_EQ(cube.faces[0]->GetSurface(), supports[0]);
      EXPECT_EQ(cube.faces[2]->GetSurface(), supports[1]);
      EXPECT_EQ(cube.faces[4]->GetSurface(), supports[2]);
    }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Tolerant mode without equivalence classes, and a missing set of groups, are null reports.
TEST_F(KyrSimplifyCloseRotateGroupsTest, MissingInputs_NullReports) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrRawCollPV groups;
  KyrCellTagHashTable vanishing;
  KyrSimplifyCloseRotateOperator tolerant(&factory_, &data_, brep.BodyItf(),
                                          DomainItf(cube.shells[0]), nullptr, 0, 1);
  tolerant.SimplifyGroups(&groups, &vanishing, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrSimplifyCloseRotateOperator exact(&factory_, &data_, brep.BodyItf(), DomainItf(cube.shells[0]),
                                       nullptr, 0, 0);
  exact.SimplifyGroups(nullptr, &vanishing, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

}  // namespace

namespace {

using KyrSimplifyMergeTesting::Itf;

using KyrSimplifyMergeTesting::CylinderFace;

// The u intervals of the faces of one group on one cylinder, and whether the group straddles
// the seam. A group that straddles it moves onto a new cylinder, the old one turned so that its
// seam lies at `seam` (the middle of the gap after the first face with a gap after it): the group
// then holds the faces' images, every one on the new cylinder, with its boundary inside the new
// limits and at the same points of space.
struct StraddleRow {
  const char* name;
  std::vector<std::pair<double, double>> intervals;
  bool straddles;
  double seam;
};

void PrintTo(const StraddleRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyCloseRotateStraddleTest : public ::testing::TestWithParam<StraddleRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }

  KyrGeoFactory factory_;
  KyrSimplifyTestData owned_;
};

TEST_P(KyrSimplifyCloseRotateStraddleTest, SeamTest_OnlyAStraddlingGroupIsTurned) {
  const StraddleRow& row = GetParam();
  KyrTestBrep brep(factory_);
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrCellTagHashTable group;
  for (const auto& [u0, u1] : row.intervals)
    group.Insert(Itf(CylinderFace(factory_, brep.Body(), cylinder, u0, u1, 0.0, 1.0)));
  ASSERT_EQ(group.Size(), static_cast<int>(row.intervals.size()));
  const KyrSurLimits* box =
      KyrOrxTopologyImpl::GetImplementVqFace(group.Get(0))->Get2DBoundingBox();
  ASSERT_NE(box, nullptr);
  KyrRawCollPV groups;
  groups.Append(&group);
  KyrCellTagHashTable vanishing;
  KyrSimplifyCloseRotateOperator rotator(
      &factory_, &owned_.data, brep.BodyItf(), nullptr, nullptr,
      static_cast<short>(KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2), 0);
  EXPECT_EQ(OwedMemberMetBy([&] { rotator.SimplifyGroups(&groups, &vanishing, nullptr); }), "");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(group.Size(), static_cast<int>(row.intervals.size()));
  KyrSurface* common = KyrOrxTopologyImpl::GetImplementVqFace(group.Get(0))->GetSurface();
  if (!row.straddles) {
    EXPECT_EQ(common, cylinder);
    return;
  }
  ASSERT_NE(common, cylinder);
  ASSERT_TRUE(dynamic_cast<KyrCylinder*>(common));
  EXPECT_LT(common->EvalPoint(KyrSurParam(0, 0.5))
                .DistanceTo(cylinder->EvalPoint(KyrSurParam(row.seam, 0.5))),
            1e-9);
  KyrSurLimits limits;
  common->GetLimits(limits);
  for (int i = 0; i < group.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(group.Get(i));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetSurface(), common);
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
      for (int e = 1; e <= loop->GetNbCellUses(); ++e) {
        short side = 0;
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(loop->GetCell(e, &side));
        ASSERT_NE(edge, nullptr);
        KyrCrvParam start, end;
        KyrPCurve* pcurve = edge->GetGeometryOnFace(static_cast<KyrFace*>(group.Get(i)), side,
                                                    nullptr, &start, &end);
        ASSERT_NE(pcurve, nullptr);
        EXPECT_EQ(pcurve->GetSurface(), common);
        EXPECT_TRUE(limits.IsContaining(pcurve->EvalParam(start), 1e-9));
        EXPECT_TRUE(limits.IsContaining(pcurve->EvalParam(end), 1e-9));
        KyrPointOnEdgeCurve *p = nullptr, *q = nullptr;
        edge->GetVerticesPointsOnEdgeCurve(&p, &q);
        ASSERT_TRUE(p && q);
        const KyrMathPoint a = pcurve->EvalPoint(start), b = pcurve->EvalPoint(end);
        EXPECT_LT(std::min(a.DistanceTo(p->GetMathPoint()), a.DistanceTo(q->GetMathPoint())), 1e-9);
        EXPECT_LT(std::min(b.DistanceTo(p->GetMathPoint()), b.DistanceTo(q->GetMathPoint())), 1e-9);
      }
  }
}

const StraddleRow kStraddleRows[] = {
    {"TouchesNeitherEnd", {{0.5, 1.5}, {2.0, 3.0}}, false, 0.0},
    {"TouchesOnlyTheStart", {{0.0, 1.0}, {3.0, 4.0}}, false, 0.0},
    {"BothEndsWithAGap", {{0.0, 1.0}, {5.0, 2 * M_PI}}, true, 3.0},
    {"BothEndsGapsBelowATwentieth", {{0.0, 3.1}, {3.2, 2 * M_PI}}, false, 0.0},
    {"WholeTurnInOneFace", {{0.0, 2 * M_PI}}, false, 0.0},
    // Three faces: the first gap after the face [0, 1] is the one taken, not the wider one.
    {"FirstGapTaken", {{0.0, 1.0}, {2.0, 2.5}, {5.5, 2 * M_PI}}, true, 1.5},
};

INSTANTIATE_TEST_SUITE_P(Groups, KyrSimplifyCloseRotateStraddleTest,
                         ::testing::ValuesIn(kStraddleRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using KyrSimplifyMergeTesting::CylinderStrip;
using KyrSimplifyMergeTesting::Itf;

// Two faces of one cylinder meeting along its seam, [5, 2 pi] and then [0, 1] (the edge between
// them carries both seam lines): the group straddles the seam, the cylinder is turned so that
// its seam lies at u = 3, and both faces' images lie on the new cylinder; the edge they share
// was vanishing and its image takes its place there, bounding both images, with one curve on
// the new cylinder for each of them at the same line of space.
// Groups on one cylinder that need no turn stay on it with their shared edge: two faces that
// touch one end of the range only (even with a large gap), and two faces that cover the whole
// range without gap.
TEST_F(KyrSimplifyCloseRotateGroupsTest, NoTurnNeeded_GroupLeftOnItsCylinder) {
  struct Row {
    const char* name;
    std::vector<std::pair<double, double>> u;
  };
  const Row rows[] = {
      {"TouchesTheStartOnly", {{0.0, 1.0}, {1.0, 2.0}}},
      {"TouchesTheEndOnly", {{4.0, 5.0}, {5.0, 2 * M_PI}}},
      {"CoversTheWholeRange", {{0.0, 3.0}, {3.0, 2 * M_PI}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrCylinder* cylinder =
        factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
    std::vector<KyrVqEdge*> shared;
    const std::vector<KyrVqFace*> faces =
        CylinderStrip(factory_, brep.Body(), {cylinder, cylinder}, row.u, shared);
    ASSERT_EQ(shared.size(), 1u);
    KyrCellTagHashTable group;
    for (KyrVqFace* face : faces) group.Insert(Itf(face));
    KyrRawCollPV groups;
    groups.Append(&group);
    KyrCellTagHashTable vanishing;
    vanishing.Insert(Itf(shared[0]));
    KyrSimplifyCloseRotateOperator rotator(
        &factory_, &data_, brep.BodyItf(), nullptr, nullptr,
        static_cast<short>(KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2), 0);
    rotator.SimplifyGroups(&groups, &vanishing, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    ASSERT_EQ(group.Size(), 2);
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqFace(group.Get(i))->GetSurface(), cylinder);
    ASSERT_EQ(vanishing.Size(), 1);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(vanishing.Get(0)), shared[0]);
  }
}

TEST_F(KyrSimplifyCloseRotateGroupsTest, FacesAcrossTheSeam_TurnedWithTheirSharedEdge) {
  KyrTestBrep brep(factory_);
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  std::vector<KyrVqEdge*> shared;
  const std::vector<KyrVqFace*> faces = CylinderStrip(factory_, brep.Body(), {cylinder, cylinder},
                                                      {{5.0, 2 * M_PI}, {0.0, 1.0}}, shared);
  ASSERT_EQ(shared.size(), 1u);
  KyrCellTagHashTable group;
  for (KyrVqFace* face : faces) group.Insert(Itf(face));
  KyrRawCollPV groups;
  groups.Append(&group);
  KyrCellTagHashTable vanishing;
  vanishing.Insert(Itf(shared[0]));
  KyrSimplifyCloseRotateOperator rotator(
      &factory_, &data_, brep.BodyItf(), nullptr, nullptr,
      static_cast<short>(KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2), 0);
  rotator.SimplifyGroups(&groups, &vanishing, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(group.Size(), 2);
  KyrSurface* common = KyrOrxTopologyImpl::GetImplementVqFace(group.Get(0))->GetSurface();
  ASSERT_NE(common, cylinder);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqFace(group.Get(1))->GetSurface(), common);
  EXPECT_LT(common->EvalPoint(KyrSurParam(0, 0.5))
                .DistanceTo(KyrMathPoint(std::cos(3.0), std::sin(3.0), 0.5)),
            1e-9);
  ASSERT_EQ(vanishing.Size(), 1);
  KyrCell* edge = vanishing.Get(0);
  EXPECT_NE(KyrOrxTopologyImpl::GetImplementVqEdge(edge), shared[0]);
  KyrVqEdge* edgeImpl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  ASSERT_NE(edgeImpl, nullptr);
  int bounding = 0;
  for (int i = 0; i < group.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(group.Get(i));
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
      for (int e = 1; e <= loop->GetNbCellUses(); ++e) {
        short side = 0;
        if (KyrOrxTopologyImpl::GetImplementVqEdge(loop->GetCell(e, &side)) != edgeImpl) continue;
        ++bounding;
        KyrCrvParam start, end;
        KyrPCurve* pcurve = edgeImpl->GetGeometryOnFace(static_cast<KyrFace*>(group.Get(i)), side,
                                                        nullptr, &start, &end);
        ASSERT_NE(pcurve, nullptr);
        EXPECT_EQ(pcurve->GetSurface(), common);
        EXPECT_NEAR(pcurve->EvalParam(start).GetU(), 2 * M_PI - 3.0, 1e-9);
        EXPECT_NEAR(pcurve->EvalParam(end).GetU(), 2 * M_PI - 3.0, 1e-9);
      }
  }
  EXPECT_EQ(bounding, 2);
}

}  // namespace

namespace {

using KyrSimplifyMergeTesting::Itf;

// Two faces of a torus on both sides of the seam of its tube (v = 2 pi, the same circle as
// v = 0), sharing the seam edge: a over [0.5, 1.5] x [5, 2 pi], b over [0.5, 1.5] x [0, 1].
struct TorusAcrossTheTubeSeam {
  KyrTorus* torus;
  KyrVqFace* a;
  KyrVqFace* b;
  KyrVqEdge* seam;
};
TorusAcrossTheTubeSeam MakeTorusAcrossTheTubeSeam(KyrGeoFactory& factory, KyrTestBrep& brep) {
  KyrVqBody* body = brep.Body();
  constexpr double kTurn = 2.0 * KyrPI;
  KyrTorus* torus = factory.CreateTorus(KyrMathPoint(), KyrMathDirection(0, 0, 1), 3.0, 1.0);
  EXPECT_NE(torus, nullptr);
  auto vertex = [&] {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    v->SetPoint(factory.CreateMacroPoint(), 1);
    return v;
  };
  // The edge from `from` to `to` on the p-line of the torus from `a` to `b` (and `also`).
  auto edge = [&](KyrSurParam a, KyrSurParam b, KyrVqVertex* from, KyrVqVertex* to,
                  KyrPLine*& pline, KyrPLine* also = nullptr) {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    pline = factory.CreatePLine(torus, a, b);
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(pline);
    if (also) {
      EXPECT_TRUE(curve->AddCurve(also));
    }
    e->SetCurve(curve, 1);
    e->SetStartVertex(from, 1);
    e->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return e;
  };
  auto face = [&](const std::vector<std::tuple<KyrVqEdge*, short, KyrPLine*>>& uses) {
    KyrVqFace* f = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    f->SetSurface(torus, 1);
    KyrLoop* loop = body->CreateLoop(1);
    f->AddDomain(loop, 1);
    for (const auto& [e, orientation, pline] : uses)
      f->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pline);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return f;
  };
  using P = KyrSurParam;
  KyrVqVertex *va = vertex(), *vb = vertex(), *vc = vertex(), *vd = vertex(), *ve = vertex(),
              *vf = vertex();
  KyrPLine *l1, *l2, *l3, *l4, *l5, *l6, *l7;
  KyrPLine* seamOfB = factory.CreatePLine(torus, P(1.5, 0), P(0.5, 0));
  KyrVqEdge* e1 = edge(P(0.5, 5), P(1.5, 5), va, vb, l1);
  KyrVqEdge* e2 = edge(P(1.5, 5), P(1.5, kTurn), vb, vc, l2);
  KyrVqEdge* seam = edge(P(1.5, kTurn), P(0.5, kTurn), vc, vd, l3, seamOfB);
  KyrVqEdge* e4 = edge(P(0.5, kTurn), P(0.5, 5), vd, va, l4);
  KyrVqEdge* e5 = edge(P(1.5, 0), P(1.5, 1), vc, ve, l5);
  KyrVqEdge* e6 = edge(P(1.5, 1), P(0.5, 1), ve, vf, l6);
  KyrVqEdge* e7 = edge(P(0.5, 1), P(0.5, 0), vf, vd, l7);
  KyrVqFace* a = face({{e1, 1, l1}, {e2, 1, l2}, {seam, 1, l3}, {e4, 1, l4}});
  KyrVqFace* b = face({{seam, -1, seamOfB}, {e5, 1, l5}, {e6, 1, l6}, {e7, 1, l7}});

  return {torus, a, b, seam};
}

// Below the second phase of the rotation, a group on a torus is never turned: the faces across
// the tube's seam stay on their torus and the seam edge still vanishes with the merge.
TEST_F(KyrSimplifyCloseRotateGroupsTest, TorusFacesBelowThePhase2Level_NotTurned) {
  KyrTestBrep brep(factory_);
  const TorusAcrossTheTubeSeam made = MakeTorusAcrossTheTubeSeam(factory_, brep);
  KyrCellTagHashTable group;
  group.Insert(Itf(made.a));
  group.Insert(Itf(made.b));
  KyrRawCollPV groups;
  groups.Append(&group);
  KyrCellTagHashTable vanishing;
  vanishing.Insert(Itf(made.seam));
  KyrSimplifyCloseRotateOperator rotator(
      &factory_, &data_, brep.BodyItf(), nullptr, nullptr,
      static_cast<short>(KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2 - 1), 0);
  rotator.SimplifyGroups(&groups, &vanishing, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(group.Size(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqFace(group.Get(i))->GetSurface(), made.torus);
  ASSERT_EQ(vanishing.Size(), 1);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(vanishing.Get(0)), made.seam);
}

// Two faces of a torus over u in [0.5, 1.5], one over v in [5, 2 pi] and one over [0, 1], meeting
// along the tube's seam (the edge between them carries both seam parallels): the group straddles
// the seam in v only, so the torus is made again with its v range starting in the middle of the
// gap (v = 3); the face past the old seam is moved a whole turn on in v, the other keeps its
// parameters, and every curve of both faces lies inside the new torus's limits at the place of
// its edge.
TEST_F(KyrSimplifyCloseRotateGroupsTest, TorusFacesAcrossTheTubeSeam_TurnedInV) {
  constexpr double kTurn = 2.0 * KyrPI;
  KyrTestBrep brep(factory_);
  const TorusAcrossTheTubeSeam made = MakeTorusAcrossTheTubeSeam(factory_, brep);
  KyrTorus* torus = made.torus;
  KyrVqFace* a = made.a;
  KyrVqFace* b = made.b;
  KyrVqEdge* seam = made.seam;
  KyrCellTagHashTable group;
  group.Insert(Itf(a));
  group.Insert(Itf(b));
  KyrRawCollPV groups;
  groups.Append(&group);
  KyrCellTagHashTable vanishing;
  vanishing.Insert(Itf(seam));
  KyrSimplifyCloseRotateOperator rotator(
      &factory_, &data_, brep.BodyItf(), nullptr, nullptr,
      static_cast<short>(KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2), 0);
  rotator.SimplifyGroups(&groups, &vanishing, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(group.Size(), 2);
  auto* turned =
      dynamic_cast<KyrTorus*>(KyrOrxTopologyImpl::GetImplementVqFace(group.Get(0))->GetSurface());
  ASSERT_NE(turned, nullptr);
  ASSERT_NE(turned, torus);
  EXPECT_NEAR(turned->GetVStart(), 3.0, 1e-9);
  int uses = 0;
  for (int i = 0; i < group.Size(); ++i) {
    KyrVqFace* image = KyrOrxTopologyImpl::GetImplementVqFace(group.Get(i));
    EXPECT_EQ(image->GetSurface(), turned);
    for (KyrVqLoop* loop : KyrTestBrep::Loops(image))
      for (int k = 1; k <= loop->GetNbCellUses(); ++k) {
        short side = 0;
        KyrCell* cell = loop->GetCell(k, &side);
        KyrVqEdge* edgeImpl = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
        ASSERT_NE(edgeImpl, nullptr);
        ++uses;
        KyrCrvParam start, end;
        KyrPCurve* pcurve = edgeImpl->GetGeometryOnFace(static_cast<KyrFace*>(group.Get(i)), side,
                                                        nullptr, &start, &end);
        ASSERT_NE(pcurve, nullptr);
        EXPECT_EQ(pcurve->GetSurface(), turned);
        KyrPointOnEdgeCurve *p0 = nullptr, *p1 = nullptr;
        edgeImpl->GetVerticesPointsOnEdgeCurve(&p0, &p1);
        ASSERT_TRUE(p0 && p1);
        for (const KyrCrvParam& at : {start, end}) {
          const double v = pcurve->EvalParam(at).GetV();
          EXPECT_GE(v, 3.0 - 1e-9);
          EXPECT_LE(v, 3.0 + kTurn + 1e-9);
          const KyrMathPoint place = pcurve->EvalPoint(at);
          EXPECT_LT(
              std::min(place.DistanceTo(p0->GetMathPoint()), place.DistanceTo(p1->GetMathPoint())),
              1e-9);
        }
      }
  }
  EXPECT_EQ(uses, 8);
}

}  // namespace

namespace {

using KyrSimplifyMergeTesting::CylinderFace;
using KyrSimplifyMergeTesting::Itf;

// Two faces on one offset support, over u in [0, 1] and [5, 2 pi] (v in [v0, v1]): the group
// straddles the seam of the offset's reference, which is turned so that its seam lies at u = 3,
// and the offset is made again on the turned reference with the same value. The faces' images
// lie on the new offset, whose point at u = 0 is the old offset's at u = 3, with every curve
// inside its limits at the place of its edge. A cone's offset towards its axis is made over the
// faces' boxes (clear of the apex) from the level of the useful limits of cones on: below it, it
// is asked over the whole turned cone, which reaches the apex, and the refusal comes out of the
// operator with the group left as it was.
struct OffsetTurnRow {
  const char* name;
  KyrSurface* (*reference)(KyrGeoFactory&);
  double value;
  double v0, v1;
  int configurationLevel;  // -1: this build's
  bool refused;
};

void PrintTo(const OffsetTurnRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyCloseRotateOffsetTest : public ::testing::TestWithParam<OffsetTurnRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrSimplifyCloseRotateOffsetTest, StraddlingTheSeam_OffsetMadeAgainOnTheTurnedReference) {
  const OffsetTurnRow& row = GetParam();
  KyrSimplifyTestData owned(row.configurationLevel);
  KyrTestBrep brep(factory_);
  KyrSurface* reference = row.reference(factory_);
  ASSERT_NE(reference, nullptr);
  const KyrSurLimits faces(0, row.v0, kTwoPi, row.v1);
  KyrAnalyticOffset* support = KyrAnalyticOffset::Make(factory_, reference, row.value, &faces);
  KyrCellTagHashTable group;
  for (const auto& [u0, u1] : {std::pair(0.0, 1.0), std::pair(5.0, kTwoPi)})
    group.Insert(Itf(CylinderFace(factory_, brep.Body(), support, u0, u1, row.v0, row.v1)));
  KyrRawCollPV groups;
  groups.Append(&group);
  KyrCellTagHashTable vanishing;
  KyrSimplifyCloseRotateOperator rotator(
      &factory_, &owned.data, brep.BodyItf(), nullptr, nullptr,
      static_cast<short>(KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2), 0);
  if (row.refused) {
    EXPECT_THROW(rotator.SimplifyGroups(&groups, &vanishing, nullptr),
                 KyrGeometricObjectsInputError);
    for (int i = 0; i < group.Size(); ++i)
      EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqFace(group.Get(i))->GetSurface(), support);
    EXPECT_TRUE(NoOwedMemberMet());
    return;
  }
  EXPECT_EQ(OwedMemberMetBy([&] { rotator.SimplifyGroups(&groups, &vanishing, nullptr); }), "");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(group.Size(), 2);
  auto* turned = dynamic_cast<KyrAnalyticOffset*>(
      KyrOrxTopologyImpl::GetImplementVqFace(group.Get(0))->GetSurface());
  ASSERT_NE(turned, nullptr);
  ASSERT_NE(turned, support);
  EXPECT_NEAR(turned->GetOffsetValue(), row.value, 1e-9);
  EXPECT_NE(turned->GetReferenceSurface(), reference);
  EXPECT_EQ(turned->GetReferenceSurface()->GetVolatileType(), reference->GetVolatileType());
  for (double v : {row.v0, 0.5 * (row.v0 + row.v1), row.v1}) {
    EXPECT_LT(turned->EvalPoint(KyrSurParam(0, v)).DistanceTo(support->EvalPoint({3.0, v})), 1e-9);
    EXPECT_LT(
        turned->GetReferenceSurface()->EvalPoint({0, v}).DistanceTo(reference->EvalPoint({3.0, v})),
        1e-9);
  }
  KyrSurLimits limits;
  turned->GetLimits(limits);
  for (int i = 0; i < group.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(group.Get(i));
    EXPECT_EQ(face->GetSurface(), turned);
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
      for (int e = 1; e <= loop->GetNbCellUses(); ++e) {
        short side = 0;
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(loop->GetCell(e, &side));
        ASSERT_NE(edge, nullptr);
        KyrCrvParam start, end;
        KyrPCurve* pcurve = edge->GetGeometryOnFace(static_cast<KyrFace*>(group.Get(i)), side,
                                                    nullptr, &start, &end);
        ASSERT_NE(pcurve, nullptr);
        EXPECT_EQ(pcurve->GetSurface(), turned);
        KyrPointOnEdgeCurve *p = nullptr, *q = nullptr;
        edge->GetVerticesPointsOnEdgeCurve(&p, &q);
        ASSERT_TRUE(p && q);
        for (const KyrCrvParam& at : {start, end}) {
          EXPECT_TRUE(limits.IsContaining(pcurve->EvalParam(at), 1e-9));
          const KyrMathPoint place = pcurve->EvalPoint(at);
          EXPECT_LT(
              std::min(place.DistanceTo(p->GetMathPoint()), place.DistanceTo(q->GetMathPoint())),
              1e-9);
        }
      }
  }
}

const OffsetTurnRow kOffsetTurnRows[] = {
    {"CylinderGrows",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
     },
     0.5, 0.0, 1.0, -1, false},
    {"CylinderShrinks",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCylinder(Axis(false), 2.0); }, -0.75,
     -1.0, 2.0, -1, false},
    {"SphereGrows", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(Axis(true), 2.5); },
     0.5, 0.2, 0.8, -1, false},
    {"TorusTubeShrinks",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateTorus(Axis(false), 3.0, 1.0); }, -0.25,
     0.5, 2.5, -1, false},
    {"ConeGrows",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCone(Axis(false), 1.5, 0.3); }, 0.25, 0.5,
     1.5, -1, false},
    {"ConeTowardsItsAxisOverTheFaces",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCone(Axis(true), 1.5, 0.3); }, -0.5, 0.5,
     1.5, -1, false},
    {"ConeTowardsItsAxisBetweenTheOldLevels",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCone(Axis(false), 1.5, 0.3); }, -0.5, 0.5,
     1.5, 6815, false},
    {"ConeTowardsItsAxisOverTheWholeConeBelowTheLevel",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCone(Axis(false), 1.5, 0.3); }, -0.5, 0.5,
     1.5, 6000, true},
};

INSTANTIATE_TEST_SUITE_P(Supports, KyrSimplifyCloseRotateOffsetTest,
                         ::testing::ValuesIn(kOffsetTurnRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using KyrSimplifyMergeTesting::CylinderStrip;
using KyrSimplifyMergeTesting::Itf;

// The p-curves of the uses of `face`, with their edges.
std::vector<std::pair<KyrVqEdge*, KyrPCurve*>> CurvesOfUses(KyrVqFace* face) {
  std::vector<std::pair<KyrVqEdge*, KyrPCurve*>> curves;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
    for (int e = 1; e <= loop->GetNbCellUses(); ++e) {
      short side = 0;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(loop->GetCell(e, &side));
      curves.emplace_back(
          edge, edge ? edge->GetGeometryOnFace(static_cast<KyrFace*>(Itf(face)), side) : nullptr);
    }
  return curves;
}

// The turn of a class splits its faces into pieces on either side of the new seam; faces that
// use one p-curve of their shared edge (strips of neighbours on one cylinder) always fall into
// one piece, since the new seam lies in a gap wider than the step that no face passes, so the
// copies of the curves that two pieces share are never asked for. Each row is strips of
// neighbours sharing their curves, the gap between strips placed against the old seam and the
// step (a twentieth of the turn, about 0.314); every group is turned onto a new cylinder with
// its faces' curves still shared and at their points of space.
TEST_F(KyrSimplifyCloseRotateGroupsTest, FacesSharingCurves_NeverSplitBetweenPieces) {
  using Strip = std::vector<std::pair<double, double>>;
  struct Row {
    const char* name;
    std::vector<Strip> strips;
  };
  const double twoPi = 2 * M_PI;
  const Row rows[] = {
      {"TwoStripsTouchingBothEnds", {{{0.0, 1.0}, {1.0, 2.0}}, {{4.0, 5.0}, {5.0, twoPi}}}},
      {"GapJustWiderThanTheStep", {{{0.0, 1.0}, {1.0, 2.0}}, {{2.35, 3.0}, {3.0, twoPi}}}},
      {"ThreeStrips",
       {{{0.0, 0.5}, {0.5, 1.0}}, {{2.0, 2.5}, {2.5, 3.0}}, {{5.0, 5.5}, {5.5, twoPi}}}},
      {"ManyNeighboursBeforeTheGap",
       {{{0.0, 0.4}, {0.4, 0.8}, {0.8, 1.2}, {1.2, 1.6}}, {{3.0, 4.0}, {4.0, twoPi}}}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrCylinder* cylinder =
        factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
    KyrCellTagHashTable group;
    std::vector<KyrVqEdge*> shared;
    std::vector<std::vector<KyrVqFace*>> strips;
    for (const Strip& strip : row.strips) {
      strips.push_back(CylinderStrip(factory_, brep.Body(),
                                     std::vector<KyrCylinder*>(strip.size(), cylinder), strip,
                                     shared, true));
      for (KyrVqFace* face : strips.back()) group.Insert(Itf(face));
    }
    KyrRawCollPV groups;
    groups.Append(&group);
    KyrCellTagHashTable vanishing;
    KyrSimplifyCloseRotateOperator rotator(
        &factory_, &data_, brep.BodyItf(), nullptr, nullptr,
        static_cast<short>(KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2), 0);
    EXPECT_EQ(OwedMemberMetBy([&] { rotator.SimplifyGroups(&groups, &vanishing, nullptr); }), "");
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    KyrSurface* common = KyrOrxTopologyImpl::GetImplementVqFace(group.Get(0))->GetSurface();
    ASSERT_NE(common, cylinder);
    // Neighbours still share one curve of their shared edge, on the new cylinder, reaching the
    // edge's ends.
    for (int i = 0; i < group.Size(); ++i) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(group.Get(i));
      ASSERT_EQ(face->GetSurface(), common);
      for (const auto& [edge, pcurve] : CurvesOfUses(face)) {
        ASSERT_TRUE(edge && pcurve);
        EXPECT_EQ(pcurve->GetSurface(), common);
        KyrPointOnEdgeCurve *p = nullptr, *q = nullptr;
        edge->GetVerticesPointsOnEdgeCurve(&p, &q);
        ASSERT_TRUE(p && q);
        for (KyrPointOnEdgeCurve* end : {p, q}) {
          KyrCrvParam t;
          ASSERT_TRUE(end->GetParam(pcurve, t));
          EXPECT_LT(pcurve->EvalPoint(t).DistanceTo(end->GetMathPoint()), 1e-9);
        }
      }
    }
    int sharing = 0;
    for (int i = 0; i < group.Size(); ++i)
      for (int j = i + 1; j < group.Size(); ++j)
        for (const auto& [edge, pcurve] :
             CurvesOfUses(KyrOrxTopologyImpl::GetImplementVqFace(group.Get(i))))
          for (const auto& [other, otherCurve] :
               CurvesOfUses(KyrOrxTopologyImpl::GetImplementVqFace(group.Get(j))))
            sharing += edge == other && pcurve == otherCurve;
    EXPECT_EQ(sharing, static_cast<int>(shared.size()));
  }
}

}  // namespace
