// The intersection filters: they answer "cannot meet" only when sure, for planes within limits,
// boxes and a search box.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "KyrCell.h"
#include "KyrGeoFilterUtils.h"
#include "KyrGeoInterFixture.h"
#include "KyrMathBox.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqFace.h"

namespace {

// Plane 1 is z = 0 with x, y in [0, 2] (box [0, 2] x [0, 2] x [0, 0]); plane 2 passes through
// `origin` with `normal`, its limits covering the feet of `c0` and `c1`, its box the box of
// `c0` and `c1` (empty when `noBoxes`).
struct CanonicalRow {
  const char* name;
  KyrMathPoint origin;
  KyrMathVector normal;
  KyrMathPoint c0, c1;
  bool emptyLimits;
  bool noBoxes;
  bool searchAway;  // a search box away from both faces
  int expected;
};

void PrintTo(const CanonicalRow& row, std::ostream* os) { *os << row.name; }

class KyrCanonicalFilterTest : public ::testing::TestWithParam<CanonicalRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrCanonicalFilterTest, Answer_IsZeroOnlyWhenTheFacesCannotMeet) {
  const CanonicalRow& row = GetParam();
  KyrPlane* p1 = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPlane* p2 = MakePlane(factory_, row.origin, row.normal);
  const KyrSurLimits l1 = LimitsCovering(*p1, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)});
  KyrSurLimits l2 = LimitsCovering(*p2, {row.c0, row.c1});
  if (row.emptyLimits) l2.SetToEmpty();
  KyrMathBox b1(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0));
  KyrMathBox b2(row.c0, row.c1);
  if (row.noBoxes) {
    b1.SetToEmpty();
    b2.SetToEmpty();
  }
  KyrMathBox search;
  if (row.searchAway) search = KyrMathBox(KyrMathPoint(10, 10, -1), KyrMathPoint(11, 11, 1));
  const double resolution = factory_.GetResolution();
  EXPECT_EQ(KyrGeoFilterUtils::IsCanonicalIntersecting(nullptr, p1, l1, b1, p2, l2, b2, search,
                                                       resolution),
            row.expected);
  EXPECT_EQ(KyrGeoFilterUtils::IsCanonicalIntersecting(nullptr, p2, l2, b2, p1, l1, b1, search,
                                                       resolution),
            row.expected);
}

const CanonicalRow kCanonicalRows[] = {
    {"CrossingWalls", {1, 0, 0}, {1, 0, 0}, {1, 1, -1}, {1, 3, 1}, false, false, false, 1},
    {"WallTouchingAnEdge", {2, 0, 0}, {1, 0, 0}, {2, 1, -1}, {2, 3, 1}, false, false, false, 1},
    {"WallBeyondTheFace", {3, 0, 0}, {1, 0, 0}, {3, 1, -1}, {3, 3, 1}, false, false, false, 0},
    {"WallAboveTheFace", {1, 0, 0}, {1, 0, 0}, {1, 0, 0.5}, {1, 2, 1}, false, false, false, 0},
    {"WallAboveWithoutBoxes", {1, 0, 0}, {1, 0, 0}, {1, 0, 0.5}, {1, 2, 1}, false, true, false, 0},
    {"WallAboveWithEmptyLimits",
     {1, 0, 0},
     {1, 0, 0},
     {1, 0, 0.5},
     {1, 2, 1},
     true,
     true,
     false,
     1},
    {"SearchBoxAway", {1, 0, 0}, {1, 0, 0}, {1, 1, -1}, {1, 3, 1}, false, false, true, 0},
    {"ParallelApart", {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {2, 2, 1}, false, true, false, 0},
    {"Coincident", {0, 0, 0}, {0, 0, -1}, {1, 1, 0}, {3, 3, 0}, false, false, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrCanonicalFilterTest, ::testing::ValuesIn(kCanonicalRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrGeoFilterUtilsRules, CellsItCannotRead_AreAlwaysPossible) {
  EXPECT_TRUE(KyrGeoFilterUtils::IsIntersectionPossible(nullptr, nullptr, nullptr, 0.0, 1));
}

TEST(KyrGeoFilterUtilsRules, FacesOfACube_AreImpossibleOnlyWhenOpposite) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const std::array<KyrVqFace*, 6> faces = brep.MakeUnitCube();  // z0 z1 y0 y1 x0 x1
  auto cell = [&](int i) { return dynamic_cast<KyrCell*>(KyrTestModel::Itf(faces[i])); };
  for (int i = 0; i < 6; ++i) ASSERT_NE(cell(i), nullptr) << i;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const bool opposite = i != j && i / 2 == j / 2;
      EXPECT_EQ(KyrGeoFilterUtils::IsIntersectionPossible(nullptr, cell(i), cell(j), 0.0, 1),
                !opposite)
          << i << " " << j;
    }
  // A gap wider than the distance of two opposite faces makes them possible again.
  EXPECT_TRUE(KyrGeoFilterUtils::IsIntersectionPossible(nullptr, cell(0), cell(1), 1.5, 1));
}

}  // namespace
