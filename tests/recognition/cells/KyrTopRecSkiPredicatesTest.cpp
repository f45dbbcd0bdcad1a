// The skins' wire predicates on planar solids (a box, a boss standing on a plate) and on a
// round bar of four quarter cylinders, and the straightness of a skin by its draft angle.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "KyrCylinder.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"
#include "KyrVqFace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

class KyrTopRecSkiPredicatesTest : public KyrTestRecognitionObjects {
 protected:
  // The wire of `skin` that `face` bounds (its outside face), null when none.
  static KyrTopRecWir* WireBoundedBy(KyrTopRecSki* skin, KyrTopRecFac* face) {
    for (int i = 1; i <= skin->GetNbWires(); ++i) {
      KyrTopRecWir* wire = skin->GetWire(i);
      KyrListPtrOf<KyrTopRecFac> outside;
      skin->GetOutsideFacesOfWire(wire, outside);
      if (outside.Locate(face) > 0) return wire;
    }
    return nullptr;
  }
};

// The box's sides along z: the wires around the top and bottom are capped by those faces
// alone. The face y = 0 alone: its wire's outside faces run on beyond the wire, so it is not.
TEST_F(KyrTopRecSkiPredicatesTest, IsWireCapped_CapBoundedExactlyByTheWire) {
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  sides->ComputeBorders();
  ASSERT_EQ(sides->GetNbWires(), 2);
  EXPECT_TRUE(sides->IsWireCapped(sides->GetWire(1)));
  EXPECT_TRUE(sides->IsWireCapped(sides->GetWire(2)));
  EXPECT_FALSE(sides->IsWireNotEnd(sides->GetWire(1)));
  EXPECT_FALSE(sides->IsWireNotEnd(sides->GetWire(2)));

  KyrTopRecSki* front = container_->CreateSkin(Faces({2}), 2);
  ASSERT_NE(front, nullptr);
  front->ComputeBorders();
  ASSERT_EQ(front->GetNbWires(), 1);
  EXPECT_FALSE(front->IsWireCapped(front->GetWire(1)));
}

// A boss [2, 4]^2 x [1, 3] standing on the plate [0, 6]^2 x [0, 1], its footprint a hole of the
// plate's top: the boss sides' base wire lies on that inner loop, so it is enclosed (and so is
// the skin's end); the top wire, capped by a face of as many edges, is not.
TEST_F(KyrTopRecSkiPredicatesTest, IsWireEnclosed_BaseOnAnInnerLoop) {
  TakeEnclosed({
      brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}}),
      brep_.MakeFace({0, 0, 1}, kX, kY,
                     {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}}),
      brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {6, 0}, {6, 1}, {0, 1}}}),
      brep_.MakeFace({0, 6, 0}, kZ, kX, {{{0, 0}, {1, 0}, {1, 6}, {0, 6}}}),
      brep_.MakeFace({6, 0, 0}, kY, kZ, {{{0, 0}, {6, 0}, {6, 1}, {0, 1}}}),
      brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {1, 0}, {1, 6}, {0, 6}}}),
      brep_.MakeFace({0, 0, 3}, kX, kY, {{{2, 2}, {4, 2}, {4, 4}, {2, 4}}}),
      brep_.MakeFace({0, 2, 0}, kX, kZ, {{{2, 1}, {4, 1}, {4, 3}, {2, 3}}}),
      brep_.MakeFace({4, 0, 0}, kY, kZ, {{{2, 1}, {4, 1}, {4, 3}, {2, 3}}}),
      brep_.MakeFace({0, 4, 0}, kZ, kX, {{{1, 2}, {3, 2}, {3, 4}, {1, 4}}}),
      brep_.MakeFace({2, 0, 0}, kZ, kY, {{{1, 2}, {3, 2}, {3, 4}, {1, 4}}}),
  });
  Recognize();
  ASSERT_EQ(recFaces_[1]->GetNbLoops(), 2);
  KyrTopRecSki* boss = container_->CreateSkin(Faces({7, 8, 9, 10}), 0);
  ASSERT_NE(boss, nullptr);
  boss->ComputeBorders();
  ASSERT_EQ(boss->GetNbWires(), 2);
  KyrTopRecWir* base = WireBoundedBy(boss, recFaces_[1]);
  KyrTopRecWir* top = WireBoundedBy(boss, recFaces_[6]);
  ASSERT_NE(base, nullptr);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(base, top);
  EXPECT_FALSE(boss->IsWireEnclosed(top));
  EXPECT_TRUE(boss->IsWireEnclosed(base));
  EXPECT_FALSE(boss->IsWireInnerLoop(base)) << "the inner loop is the plate's, not a side's";
  EXPECT_FALSE(boss->IsWireNotEnd(base));
  EXPECT_TRUE(boss->HasEnclosedEnd());
  // The ends' classification: the enclosed base is concave, so the rim is concave; the top wire
  // is capped by the boss's top.
  EXPECT_TRUE(boss->IsConcaveRim());
  EXPECT_FALSE(boss->IsConvexRim());
  EXPECT_TRUE(boss->IsWireCapped(top));
}

// The local pairs' arrays of a skin grow by ten entries whenever they are full.
TEST_F(KyrTopRecSkiPredicatesTest, AddLocalPair_GrowsByTenEntries) {
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  EXPECT_EQ(sides->GetLocalPairsCapacity(), 0);
  for (int i = 1; i <= 25; ++i) {
    sides->AddLocalPair(Faces({2}), Faces({3, 5}));
    EXPECT_EQ(sides->GetLocalPairsCount(), i);
    EXPECT_EQ(sides->GetLocalPairsCapacity(), 10 * ((i + 9) / 10)) << i;
  }
}

// A round bar of radius 2 along z from 0 to 3, its side four quarter cylinders (the caps are
// the squares of their chords): the side skin has two wires and both are ends, whatever the
// bar's length.
struct BarRow {
  const char* name;
  double length;
};
void PrintTo(const BarRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiBarTest : public KyrTopRecSkiPredicatesTest,
                            public ::testing::WithParamInterface<BarRow> {};

TEST_P(KyrTopRecSkiBarTest, TwoWires_BothEnds) {
  const double h = GetParam().length;
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  std::vector<KyrVqFace*> faces;
  for (int q = 0; q < 4; ++q)
    faces.push_back(kyr_test::FaceOnParameterRectangle(factory_, brep_, cylinder, 1,
                                                       KyrSurParam(q * kPi / 2.0, 0.0),
                                                       KyrSurParam((q + 1) * kPi / 2.0, h)));
  // The caps through (2, 0), (0, 2), (-2, 0), (0, -2): the top counter-clockwise from above,
  // the bottom counter-clockwise from below.
  faces.push_back(brep_.MakeFace({0, 0, h}, kX, kY, {{{2, 0}, {0, 2}, {-2, 0}, {0, -2}}}));
  faces.push_back(brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 2}, {-2, 0}, {0, -2}, {2, 0}}}));
  TakeEnclosed(faces);
  Recognize();
  for (int q = 0; q < 4; ++q) {
    ASSERT_TRUE(recFaces_[static_cast<size_t>(q)]->IsCylindrical()) << q;
  }
  KyrTopRecSki* side = container_->CreateSkin(Faces({0, 1, 2, 3}), 0);
  ASSERT_NE(side, nullptr);
  side->ComputeBorders();
  ASSERT_EQ(side->GetNbWires(), 2);
  EXPECT_FALSE(side->IsWireNotEnd(side->GetWire(1)));
  EXPECT_FALSE(side->IsWireNotEnd(side->GetWire(2)));
  EXPECT_EQ(side->CountEndWires(), 2);
  EXPECT_TRUE(side->IsCylindricalSkin());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiBarTest,
                         ::testing::Values(BarRow{"Short", 0.5}, BarRow{"Long", 30.0}),
                         [](const ::testing::TestParamInfo<BarRow>& info) {
                           return info.param.name;
                         });

// A skin whose straightness no propagator set is straight while its draft angle is at most a
// tenth of a degree.
struct StraightRow {
  const char* name;
  double degrees;
  bool straight;
};
void PrintTo(const StraightRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiStraightTest : public KyrTopRecSkiPredicatesTest,
                                 public ::testing::WithParamInterface<StraightRow> {};

TEST_P(KyrTopRecSkiStraightTest, IsStraight_ByTheDraftAngle) {
  const StraightRow& row = GetParam();
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  sides->ComputeBorders();
  sides->SetDraftAngle(row.degrees * kPi / 180.0);
  EXPECT_EQ(sides->IsStraight(), row.straight);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiStraightTest,
                         ::testing::Values(StraightRow{"TwoTenths", 0.2, false},
                                           StraightRow{"HalfATenth", 0.05, true},
                                           StraightRow{"None", 0.0, true}),
                         [](const ::testing::TestParamInfo<StraightRow>& info) {
                           return info.param.name;
                         });

}  // namespace
