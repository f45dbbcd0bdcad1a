// The validation and end classification of skins: the side test of a box's sides whose caps
// are one face or two; the open profile of a pocket's three faces, rejected for its concave
// neighbours; the open strip of a trough (plane, two quarter cylinders, plane) and of a box's
// channel (plane, plane square to it, plane); and the draft skins of the walls of a tapered
// hole through a plate: their wires' angles against the draft tolerance, and the cap that gives
// their direction (face areas planted in the measures the topological operators give).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <vector>

#include "KyrExplicitCheckOperatorTopOpBridge.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "recognition/KyrTestTrough.h"
#include "KyrTopLocalExtrudeRecog.h"
#include "KyrTopLocalExtrudeRecogImp.h"
#include "KyrTopOperItf.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"
#include "KyrVqFace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

class KyrTopRecSkiValidationTest : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }

  // A planar face through the corners `points` (coplanar, in loop order), its normal on the
  // side of `outward`.
  KyrVqFace* Polygon(std::vector<KyrMathPoint> points, const KyrMathVector& outward) {
    KyrMathVector normal(0, 0, 0);
    for (size_t i = 0; i < points.size(); ++i) {
      const KyrMathVector a = points[i] - points[0];
      const KyrMathVector b = points[(i + 1) % points.size()] - points[0];
      normal += a.Cross(b);
    }
    if (normal.Dot(outward) < 0.0) {
      std::vector<KyrMathPoint> reversed(points.rbegin(), points.rend());
      points = reversed;
      normal = normal * -1.0;
    }
    normal.Normalize();
    KyrMathVector u = points[1] - points[0];
    u.Normalize();
    const KyrMathVector v = normal.Cross(u);
    std::vector<std::pair<double, double>> loop;
    for (const KyrMathPoint& p : points) loop.emplace_back((p - points[0]).Dot(u), (p - points[0]).Dot(v));
    return brep_.MakeFace(points[0], u, v, {loop});
  }

  // The wire of `skin` that `face` bounds (its outside face), null when none.
  static KyrTopRecWir* WireBoundedBy(KyrTopRecSki* skin, KyrTopRecFac* face) {
    for (int i = 1; i <= skin->GetNbWires(); ++i) {
      KyrListPtrOf<KyrTopRecFac> outside;
      skin->GetOutsideFacesOfWire(skin->GetWire(i), outside);
      if (outside.Locate(face) > 0) return skin->GetWire(i);
    }
    return nullptr;
  }
  static int WireIndexBoundedBy(KyrTopRecSki* skin, KyrTopRecFac* face) {
    for (int i = 1; i <= skin->GetNbWires(); ++i)
      if (skin->GetWire(i) == WireBoundedBy(skin, face)) return i;
    return 0;
  }

  // The box [0, 4] x [0, 3] x [0, 2] whose top and bottom are each cut in two at x = 2. Faces:
  // bottom left and right, top left and right, the sides y = 0, x = 4, y = 3, x = 0.
  void MakeBoxWithSplitCaps() {
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}),
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 2}, {3, 2}, {3, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 2}, kX, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}),
        brep_.MakeFace({0, 0, 2}, kX, kY, {{{2, 0}, {4, 0}, {4, 3}, {2, 3}}}),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 2}, {0, 2}}}),
        brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}),
        brep_.MakeFace({0, 3, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 2}, {2, 4}, {0, 4}, {0, 2}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}})};
    TakeEnclosed(faces);
    Recognize();
  }

  // The block [0, 4]^2 x [0, 2] with the pocket [1, 3]^2 down to z = 1. Faces: bottom, top,
  // the sides y = 0, x = 4, y = 4, x = 0, the floor, the walls x = 1, x = 3, y = 1, y = 3.
  void MakePocket() {
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 2}, kX, kY,
                       {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}}),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({0, 4, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 1}, kX, kY, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}}),
        brep_.MakeFace({1, 0, 0}, kY, kZ, {{{1, 1}, {3, 1}, {3, 2}, {1, 2}}}),
        brep_.MakeFace({3, 0, 0}, kZ, kY, {{{1, 1}, {2, 1}, {2, 3}, {1, 3}}}),
        brep_.MakeFace({0, 1, 0}, kZ, kX, {{{1, 1}, {2, 1}, {2, 3}, {1, 3}}}),
        brep_.MakeFace({0, 3, 0}, kX, kZ, {{{1, 1}, {3, 1}, {3, 2}, {1, 2}}})};
    TakeEnclosed(faces);
    Recognize();
  }

  // The trough of KyrTestTrough.h. Faces: the quarters, the walls x = -1 and x = 1, the face
  // y = 2, the top and the bottom.
  void MakeTrough() {
    TakeEnclosed(kyr_test::MakeTrough(factory_, brep_));
    Recognize();
  }

  // The plate [0, 6]^2 x [0, 1] pierced by a square hole [2, 4]^2 at the top narrowing to
  // [2 + t, 4 - t]^2 at the bottom, t = tan(lean): its four walls lean by `lean` from the
  // vertical (widening downwards for a negative lean). The top is cut in two at x = 3, so that the hole's rim is no inner loop of a
  // face. Faces: the bottom, the top halves x <= 3 and x >= 3, the sides y = 0, x = 6, y = 6,
  // x = 0, the walls over y = 2, x = 4, y = 4, x = 2.
  void MakeTaperedHole(double lean) {
    const double t = std::tan(lean), a = 2 + t, b = 4 - t;
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX,
                       {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}, {{a, a}, {a, b}, {b, b}, {b, a}}}),
        Polygon({{0, 0, 1}, {3, 0, 1}, {3, 2, 1}, {2, 2, 1}, {2, 4, 1}, {3, 4, 1}, {3, 6, 1},
                 {0, 6, 1}},
                kZ),
        Polygon({{3, 0, 1}, {6, 0, 1}, {6, 6, 1}, {3, 6, 1}, {3, 4, 1}, {4, 4, 1}, {4, 2, 1},
                 {3, 2, 1}},
                kZ),
        Polygon({{0, 0, 0}, {6, 0, 0}, {6, 0, 1}, {3, 0, 1}, {0, 0, 1}}, kY * -1.0),
        Polygon({{6, 0, 0}, {6, 6, 0}, {6, 6, 1}, {6, 0, 1}}, kX),
        Polygon({{6, 6, 0}, {0, 6, 0}, {0, 6, 1}, {3, 6, 1}, {6, 6, 1}}, kY),
        Polygon({{0, 6, 0}, {0, 0, 0}, {0, 0, 1}, {0, 6, 1}}, kX * -1.0),
        Polygon({{2, 2, 1}, {3, 2, 1}, {4, 2, 1}, {b, a, 0}, {a, a, 0}}, kY),
        Polygon({{4, 2, 1}, {4, 4, 1}, {b, b, 0}, {b, a, 0}}, kX * -1.0),
        Polygon({{4, 4, 1}, {3, 4, 1}, {2, 4, 1}, {a, b, 0}, {b, b, 0}}, kY * -1.0),
        Polygon({{2, 4, 1}, {2, 2, 1}, {a, a, 0}, {a, b, 0}}, kX)};
    TakeEnclosed(faces);
    Recognize();
  }

  // The draft skin of the tapered hole's walls, made from the cap skin of the top halves along
  // its rim (its reference wire), its borders computed; null when it is not made.
  KyrTopRecSki* MakeDraftSkinOfTheWalls(double lean) {
    bool created = false;
    KyrTopRecSki* top = container_->GetOrCreateSkin4(Faces({1, 2}), &created);
    if (!top || !created) return nullptr;
    top->ComputeBorders();
    const int rim = WireIndexBoundedBy(top, recFaces_[7]);
    if (rim == 0 || !top->CreateDraftSkin(rim, lean)) return nullptr;
    KyrTopRecSki* walls = container_->GetSkin5(container_->GetNbSkins5());
    walls->ComputeBorders();
    return walls;
  }
};

// The sides of a box are a prism whatever its caps: both end wires are convex and no end is
// enclosed, so the side test decides, and the caps turning away from the profile make the rim
// convex, with convex evidence. With one face per cap the ends are single-face convex ends; with
// caps of two faces there is no single-face end at all.
struct BoxCapsRow {
  const char* name;
  bool splitCaps;
};
void PrintTo(const BoxCapsRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiSideTestTest : public KyrTopRecSkiValidationTest,
                                 public ::testing::WithParamInterface<BoxCapsRow> {};

TEST_P(KyrTopRecSkiSideTestTest, ConvexEnds_SideTestMakesAConvexRim) {
  KyrListPtrOf<KyrTopRecFac> sides;
  if (GetParam().splitCaps) {
    MakeBoxWithSplitCaps();
    sides = Faces({4, 5, 6, 7});
  } else {
    UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
    sides = Faces({2, 3, 4, 5});
  }
  KyrTopRecSki* skin = container_->CreateSkin(sides, 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  skin->SetDirection(kZ);
  ASSERT_EQ(skin->GetNbWires(), 2);
  for (int i = 1; i <= 2; ++i) {
    KyrListPtrOf<KyrTopRecFac> outside;
    skin->GetOutsideFacesOfWire(skin->GetWire(i), outside);
    EXPECT_EQ(outside.Size(), GetParam().splitCaps ? 2 : 1) << i;
    EXPECT_EQ(skin->GetWire(i)->GetConvexityKind(), 1) << i;
  }
  EXPECT_TRUE(skin->IsConvexRim());
  EXPECT_FALSE(skin->IsConcaveRim());
  EXPECT_TRUE(skin->HasConvexEvidence());
  EXPECT_FALSE(skin->HasEnclosedEnd());
  EXPECT_EQ(skin->GetFailureCount(), 0);
  skin->Validate();
  EXPECT_TRUE(skin->IsExtrusion());
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiSideTestTest,
                         ::testing::Values(BoxCapsRow{"OneFaceCaps", false},
                                           BoxCapsRow{"TwoFaceCaps", true}),
                         [](const ::testing::TestParamInfo<BoxCapsRow>& info) {
                           return info.param.name;
                         });

// The flat test of a box's sides, whose two end wires are convex: along the sides' own axis the
// two wires lie one beyond the other (the ordinary prism, not flat, whichever way the direction
// points); across the sides both wires span the same extent and the skin is flat.
struct FlatRow {
  const char* name;
  KyrMathVector direction;
  bool flat;
};
void PrintTo(const FlatRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiFlatTest : public KyrTopRecSkiValidationTest,
                             public ::testing::WithParamInterface<FlatRow> {};

TEST_P(KyrTopRecSkiFlatTest, TwoConvexEnds_FlatOnlyWhenTheyOverlapAlongTheDirection) {
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  KyrTopRecSki* skin = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  skin->SetDirection(GetParam().direction);
  ASSERT_EQ(skin->GetNbWires(), 2);
  ASSERT_TRUE(skin->IsExtrusion());
  EXPECT_EQ(skin->IsFlat(), GetParam().flat);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiFlatTest,
                         ::testing::Values(FlatRow{"AlongTheSidesUp", kZ, false},
                                           FlatRow{"AlongTheSidesDown", kZ * -1.0, false},
                                           FlatRow{"AcrossTheSidesX", kX, true},
                                           FlatRow{"AcrossTheSidesY", kY, true}),
                         [](const ::testing::TestParamInfo<FlatRow>& info) {
                           return info.param.name;
                         });

// The floor of a pocket with the two walls along x: one wire around them, an open chain whose
// inner face (the floor) meets the two other walls outside the skin along concave edges only.
// Both outside neighbours are concave: the open profile fails and ends the extrusion, and the
// end classification records concave evidence and no rim.
TEST_F(KyrTopRecSkiValidationTest, OpenProfile_BothOutsideNeighboursConcaveIsRejected) {
  MakePocket();
  KyrTopRecSki* skin = container_->CreateSkin(Faces({7, 6, 8}), 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  skin->SetDirection(kX);
  ASSERT_EQ(skin->GetNbWires(), 1);
  short sign = 0;
  skin->GetWire(1)->GetConvexityWithFace(recFaces_[9], sign);
  EXPECT_EQ(sign, -1);
  skin->GetWire(1)->GetConvexityWithFace(recFaces_[10], sign);
  EXPECT_EQ(sign, -1);
  bool ok = true;
  EXPECT_FALSE(skin->RecognizeOpenProfile(ok));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(skin->IsExtrusion());
  EXPECT_EQ(skin->GetFirstEndFaces().Size(), 0);
  EXPECT_EQ(skin->GetSecondEndFaces().Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An open chain whose end faces are parallel planes. Along a trough (wall, two coaxial quarter
// cylinders tangent to the walls, wall) every face joins the one before it: an open strip,
// state 2. Along a box's channel (the side x = 0, the bottom, the side x = 4) the bottom is
// square to the sides and the walk stops there: the state stays 0, whichever face the wire
// starts on and whichever end comes first.
struct StripRow {
  const char* name;
  int shape;  // 0 the trough; the box's channel listed from x = 0 (1), x = 4 (2), the bottom (3)
  unsigned state;
};
void PrintTo(const StripRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiOpenStripTest : public KyrTopRecSkiValidationTest,
                                  public ::testing::WithParamInterface<StripRow> {};

TEST_P(KyrTopRecSkiOpenStripTest, ChainBetweenParallelEnds) {
  const StripRow& row = GetParam();
  KyrListPtrOf<KyrTopRecFac> chain;
  if (row.shape == 0) {
    MakeTrough();
    ASSERT_TRUE(recFaces_[0]->IsCylindrical());
    ASSERT_TRUE(recFaces_[1]->IsCylindrical());
    chain = Faces({2, 0, 1, 3});
  } else {
    UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
    // The box's faces: z = 0, z = 2, y = 0, y = 3, x = 0, x = 4.
    chain = row.shape == 1 ? Faces({4, 0, 5}) : row.shape == 2 ? Faces({5, 0, 4}) : Faces({0, 4, 5});
  }
  KyrTopRecSki* skin = container_->CreateSkin(chain, 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  ASSERT_EQ(skin->GetNbWires(), 1);
  skin->RecognizeOpenStrip();
  EXPECT_EQ(skin->GetProfileState(), row.state);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiOpenStripTest,
                         ::testing::Values(StripRow{"Trough", 0, 2u},
                                           StripRow{"ChannelFromXZero", 1, 0u},
                                           StripRow{"ChannelFromXFour", 2, 0u},
                                           StripRow{"ChannelFromTheBottom", 3, 0u}),
                         [](const ::testing::TestParamInfo<StripRow>& info) {
                           return info.param.name;
                         });

// The walls of a hole through a plate leaning by `lean` make a draft skin from the top's cap
// skin along the rim: the rim's angle is pi/2 - lean, the bottom wire's pi/2 + lean. Their
// magnitudes differ by twice the lean: within pi/18 the skin stays an extrusion with the top's
// normal for direction (the only cap skin); beyond it the skin is rejected and has none.
struct DraftAnglesRow {
  const char* name;
  double leanDegrees;
  bool consistent;
};
void PrintTo(const DraftAnglesRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiDraftAnglesTest : public KyrTopRecSkiValidationTest,
                                    public ::testing::WithParamInterface<DraftAnglesRow> {};

TEST_P(KyrTopRecSkiDraftAnglesTest, WireAnglesWithinTenDegrees) {
  const DraftAnglesRow& row = GetParam();
  const double lean = row.leanDegrees * kPi / 180.0;
  MakeTaperedHole(lean);
  KyrTopRecSki* walls = MakeDraftSkinOfTheWalls(lean);
  ASSERT_NE(walls, nullptr);
  ASSERT_EQ(walls->GetTypeCode(), 5u);
  ASSERT_EQ(walls->GetNbWires(), 2);
  EXPECT_TRUE(walls->HasSameFaces(Faces({7, 8, 9, 10})));
  double angle = 0.0;
  KyrTopRecWir* rim = WireBoundedBy(walls, recFaces_[1]);
  KyrTopRecWir* foot = WireBoundedBy(walls, recFaces_[0]);
  ASSERT_NE(rim, nullptr);
  ASSERT_NE(foot, nullptr);
  ASSERT_TRUE(rim->IsConstantAngle(angle));
  EXPECT_NEAR(angle, kPi / 2 - lean, 1e-6);
  ASSERT_TRUE(foot->IsConstantAngle(angle));
  EXPECT_NEAR(angle, kPi / 2 + lean, 1e-6);
  EXPECT_TRUE(walls->IsExtrusion());
  walls->ValidateDraftSkin();
  EXPECT_EQ(walls->IsExtrusion(), row.consistent);
  EXPECT_EQ(walls->HasDirection(), row.consistent);
  if (row.consistent) {
    KyrMathVector direction;
    walls->GetDirection(direction);
    EXPECT_NEAR(direction.Dot(kZ), 1.0, 1e-9);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiDraftAnglesTest,
                         ::testing::Values(DraftAnglesRow{"FourDegreesApart", 2.0, true},
                                           DraftAnglesRow{"NineDegreesApart", 4.5, true},
                                           DraftAnglesRow{"ElevenDegreesApart", 5.5, false},
                                           DraftAnglesRow{"FifteenDegreesApart", 7.5, false}),
                         [](const ::testing::TestParamInfo<DraftAnglesRow>& info) {
                           return info.param.name;
                         });

// The face areas the topological operators measure, as the test gives them.
class PlantedAreas final : public KyrExplicitCheckOperatorTopOpBridge {
 public:
  std::map<KyrFace*, double> areas;

 protected:
  int CurveGContinuity(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrListPtrKyrCurve&,
                       KyrRawCollint&, KyrListPtrKyrCrvLimits&, double, double, double, double,
                       double, double, bool, KyrRawColldouble&, KyrRawColldouble&,
                       KyrRawColldouble&) override {
    return 1;
  }
  int FaceArea(KyrSoftwareConfiguration*, KyrFace* face, double& area) override {
    const auto found = areas.find(face);
    if (found == areas.end()) return 1;
    area = found->second;
    return 0;
  }
  int LumpVolume(KyrSoftwareConfiguration*, KyrLump*, double&) override { return 1; }
  int BodyLength(KyrSoftwareConfiguration*, KyrBody*, double&) override { return 1; }
  int AssembleWireBodies(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrListPtrKyrBody&,
                         KyrBody*&) override {
    return 1;
  }
};

PlantedAreas sPlantedAreas;

class PlantedOperators final : public KyrTopOperItf {
 public:
  KyrExplicitCheckOperatorTopOpBridge* GetExplicitCheckOperatorTopOpBridge() override {
    return &sPlantedAreas;
  }
};

KyrTopOperItf* GetPlantedOperators() {
  static PlantedOperators operators;
  return &operators;
}

// Both wires of the walls' draft skin qualify and both have a cap skin (the top halves, the
// bottom): the direction is the mean normal of the smaller cap along its wire. With a straight
// hole the caps have equal areas and the first wire's cap gives it (both wires are convex,
// neither is marked). A hole narrowing downwards has the smaller top, one widening downwards
// (a negative lean) the smaller bottom.
struct DraftCapRow {
  const char* name;
  double leanDegrees;
};
void PrintTo(const DraftCapRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiDraftCapTest : public KyrTopRecSkiValidationTest,
                                 public ::testing::WithParamInterface<DraftCapRow> {
 protected:
  void SetUp() override {
    KyrTopRecSkiValidationTest::SetUp();
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl",
                                     reinterpret_cast<void*>(&GetPlantedOperators));
    KyrExplicitCheckOperatorTopOpBridge::Reset();
  }
  void TearDown() override {
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl", nullptr);
    KyrExplicitCheckOperatorTopOpBridge::Reset();
    sPlantedAreas.areas.clear();
    KyrTopRecSkiValidationTest::TearDown();
  }
};

TEST_P(KyrTopRecSkiDraftCapTest, DirectionFromTheSmallerCap) {
  const double lean = GetParam().leanDegrees * kPi / 180.0;
  MakeTaperedHole(lean);
  // Each top half is 3 x 6 less its half of the hole's 2 x 2 opening; the bottom is 6 x 6 less
  // the narrower opening.
  const double bottomSide = 2.0 - 2.0 * std::tan(lean);
  sPlantedAreas.areas[faces_[0]] = 36.0 - bottomSide * bottomSide;
  sPlantedAreas.areas[faces_[1]] = 16.0;
  sPlantedAreas.areas[faces_[2]] = 16.0;
  KyrTopRecSki* walls = MakeDraftSkinOfTheWalls(lean);
  ASSERT_NE(walls, nullptr);
  bool created = false;
  KyrTopRecSki* bottom = container_->GetOrCreateSkin4(Faces({0}), &created);
  ASSERT_NE(bottom, nullptr);
  ASSERT_TRUE(created);
  // The bottom's outward normal when its cap is the smaller, or on a tie when the first wire
  // runs along it; the top's otherwise.
  const double topArea = 32.0, bottomArea = 36.0 - bottomSide * bottomSide;
  KyrListPtrOf<KyrTopRecFac> outside;
  walls->GetOutsideFacesOfWire(walls->GetWire(1), outside);
  const bool firstIsBottom = outside.Locate(recFaces_[0]) > 0;
  const bool tie = std::fabs(topArea - bottomArea) < 1e-9;
  const KyrMathVector expected =
      (tie ? firstIsBottom : bottomArea < topArea) ? kZ * -1.0 : kZ;
  EXPECT_TRUE(walls->ComputeDraftDirection());
  KyrMathVector direction;
  walls->GetDirection(direction);
  EXPECT_NEAR(direction.Dot(expected), 1.0, 1e-9);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiDraftCapTest,
                         ::testing::Values(DraftCapRow{"EqualCaps", 0.0},
                                           DraftCapRow{"SmallerTop", 3.0},
                                           DraftCapRow{"SmallerBottom", -3.0}),
                         [](const ::testing::TestParamInfo<DraftCapRow>& info) {
                           return info.param.name;
                         });

// The direction the local extrusion recognition gives a base cap: the mean of its faces' normals
// weighted by their areas, on caps of the box [0, 4] x [0, 3] x [0, 2] (faces z = 0, z = 2, y = 0,
// y = 3, x = 0, x = 4; areas 12, 8 and 6).
struct MeanNormalRow {
  const char* name;
  std::vector<int> faces;
  KyrMathVector expected;
};
void PrintTo(const MeanNormalRow& row, std::ostream* out) { *out << row.name; }

class KyrTopLocalExtrudeMeanNormalTest : public KyrTopRecSkiValidationTest,
                                         public ::testing::WithParamInterface<MeanNormalRow> {
 protected:
  void SetUp() override {
    KyrTopRecSkiValidationTest::SetUp();
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl",
                                     reinterpret_cast<void*>(&GetPlantedOperators));
    KyrExplicitCheckOperatorTopOpBridge::Reset();
  }
  void TearDown() override {
    delete op_;
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl", nullptr);
    KyrExplicitCheckOperatorTopOpBridge::Reset();
    sPlantedAreas.areas.clear();
    KyrTopRecSkiValidationTest::TearDown();
  }
  KyrTopLocalExtrudeRecog* op_ = nullptr;
};

TEST_P(KyrTopLocalExtrudeMeanNormalTest, BaseDirection_AreaWeightedMeanNormal) {
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  const double areas[6] = {12.0, 12.0, 8.0, 8.0, 6.0, 6.0};
  for (int i = 0; i < 6; ++i) sPlantedAreas.areas[faces_[static_cast<size_t>(i)]] = areas[i];
  KyrListPtrOf<KyrTopRecFac> faces;
  for (int i : GetParam().faces) faces.Append(recFaces_[static_cast<size_t>(i)]);
  KyrTopRecSki* cap = container_->GetOrCreateSkin4(faces, nullptr);
  ASSERT_NE(cap, nullptr);
  op_ = KyrCreateTopLocalExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  ASSERT_NE(op_, nullptr);
  KyrMathVector direction;
  op_->GetImp()->ComputeMeanNormal(cap, direction);
  const KyrMathVector& expected = GetParam().expected;
  EXPECT_NEAR(direction.GetX(), expected.GetX(), 1e-12);
  EXPECT_NEAR(direction.GetY(), expected.GetY(), 1e-12);
  EXPECT_NEAR(direction.GetZ(), expected.GetZ(), 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopLocalExtrudeMeanNormalTest,
    ::testing::Values(MeanNormalRow{"TopAlone", {1}, kZ},
                      MeanNormalRow{"TopAndRight", {1, 5},
                                    KyrMathVector(1, 0, 2) * (1.0 / std::sqrt(5.0))},
                      MeanNormalRow{"BackAndRight", {3, 5}, KyrMathVector(0.6, 0.8, 0)},
                      MeanNormalRow{"BottomAndTop", {0, 1}, kX}),
    [](const ::testing::TestParamInfo<MeanNormalRow>& info) { return info.param.name; });

}  // namespace
