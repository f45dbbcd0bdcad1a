#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSpatialHashTable.h"

namespace {

// A table over `points`, each carrying the address of its own entry in `tags` (1-based tag p
// for point p).
struct Filled {
  KyrSpatialHashTable table;
  int tags[16] = {};
  explicit Filled(const KyrListValKyrMathPoint& points, double tolerance) {
    table.BuildGridBigEnough(points, tolerance, points.Size());
    for (int p = 1; p <= points.Size(); ++p) {
      tags[p - 1] = p;
      table.AddPoint(points[p], &tags[p - 1]);
    }
  }
  // Tags of the objects found around `query`, in the table's answer order.
  std::vector<int> Around(const KyrMathPoint& query, bool firstOnly = false) const {
    KyrRawCollPV found;
    KyrListValKyrMathPoint points;
    table.RetrieveNeighbours(query, &points, &found, firstOnly ? 1 : 0);
    EXPECT_EQ(points.Size(), found.Size());
    std::vector<int> answer;
    for (int i = 1; i <= found.Size(); ++i) answer.push_back(*static_cast<int*>(found[i]));
    return answer;
  }
};

KyrListValKyrMathPoint Points(std::initializer_list<KyrMathPoint> points) {
  KyrListValKyrMathPoint list;
  for (const KyrMathPoint& p : points) list.Append(p);
  return list;
}

TEST(KyrSpatialHashTable, GridSizing) {
  struct Case {
    const char* name;
    KyrMathPoint low, high;
    double tolerance;
    int numberOfPoints;
    int nx, ny, nz;
  };
  // The grid aims at max(8 n, 27) slots: the cube root of it on the smallest axis, the square
  // root of the rest on the middle one, the rest on the largest; each axis is capped at
  // extent / (2 t) and holds at least one slot.
  const Case cases[] = {
      {"single point", {1, 2, 3}, {1, 2, 3}, 0.5, 1, 1, 1, 1},
      {"cube, 8 points", {0, 0, 0}, {10, 10, 10}, 0.01, 8, 4, 4, 4},
      {"flat in z", {0, 0, 5}, {10, 10, 5}, 0.25, 8, 8, 8, 1},
      {"x smallest, capped", {0, 0, 0}, {1, 8, 64}, 0.25, 100, 3, 16, 16},
      {"y smallest, z middle", {0, 0, 0}, {64, 1, 8}, 0.25, 100, 16, 3, 16},
      {"thin in x, 1 point", {0, 0, 0}, {1, 100, 100}, 0.5, 1, 2, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int nx = 0, ny = 0, nz = 0;
    double x0, x1, y0, y1, z0, z1;
    KyrSpatialHashTableBase::ComputeConstructionValues(KyrMathBox(c.low, c.high), c.tolerance,
                                                       c.numberOfPoints, nx, ny, nz, x0, x1, y0, y1,
                                                       z0, z1);
    EXPECT_EQ(nx, c.nx);
    EXPECT_EQ(ny, c.ny);
    EXPECT_EQ(nz, c.nz);
    EXPECT_DOUBLE_EQ(x0, c.low.GetX() - c.tolerance);
    EXPECT_DOUBLE_EQ(z1, c.high.GetZ() + c.tolerance);
  }
}

TEST(KyrSpatialHashTable, NeighboursWithinTolerance) {
  // Two points exactly at the tolerance of each other, one just beyond it.
  Filled filled(Points({{0, 0, 0}, {0.5, 0, 0}, {0, 0.5000001, 0}, {3, 3, 3}}), 0.5);
  EXPECT_EQ(filled.Around({0, 0, 0}), (std::vector<int>{1, 2}));
  EXPECT_EQ(filled.Around({0.5, 0, 0}), (std::vector<int>{1, 2}));
  EXPECT_EQ(filled.Around({3, 3, 3.5}), (std::vector<int>{4}));
  EXPECT_TRUE(filled.Around({1.5, 1.5, 1.5}).empty());
  EXPECT_EQ(filled.Around({0, 0, 0}, true).size(), 1u);
}

TEST(KyrSpatialHashTable, QueryOnASlotBoundaryFindsBothSides) {
  // 8 points along x from 0 to 7 with t = 0.6: x is cut into 6 slots.
  KyrListValKyrMathPoint points;
  for (int x = 0; x < 8; ++x) points.Append(KyrMathPoint(x, 0, 0));
  Filled filled(points, 0.6);
  ASSERT_GT(filled.table.GetNx(), 1);
  // Each middle between consecutive points is 0.5 from both and 1.5 from the next ones.
  for (int x = 0; x < 7; ++x) {
    SCOPED_TRACE(x);
    const KyrMathPoint middle(x + 0.5, 0, 0);
    EXPECT_EQ(filled.Around(middle), (std::vector<int>{x + 1, x + 2}));
  }
}

TEST(KyrSpatialHashTable, RemovePointTakesTheFirstOccurrenceOnly) {
  KyrSpatialHashTable table;
  const KyrMathPoint at(1, 1, 1);
  table.BuildGridBigEnough(Points({at}), 0.1, 1);
  int object = 7, other = 8;
  table.AddPoint(at, &object);
  table.AddPoint(at, &other);
  table.AddPoint(at, &object);
  table.RemovePoint(at, &object);
  KyrRawCollPV found;
  table.RetrieveNeighbours(at, nullptr, &found, 0);
  ASSERT_EQ(found.Size(), 2);
  EXPECT_EQ(found[1], &other);
  EXPECT_EQ(found[2], &object);
}

TEST(KyrSpatialHashTable, MisuseIsReported) {
  KyrOrxnullHooks::Reset();
  KyrSpatialHashTable table;
  KyrRawCollint slots;
  table.RetrieveNeighbourSlots({0, 0, 0}, slots);  // grid not built
  EXPECT_EQ(slots.Size(), 0);
  EXPECT_EQ(table.ComputeSlotFromPoint({0, 0, 0}), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrMathBox box;
  KyrSpatialHashTableBase::GetRange(KyrListValKyrMathPoint(), box);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
}

// The ranking of the axes by widened extent, every branch of it: with 50 points and t = 0.25
// the grid aims at 400 slots. Of extents 1, 4 and 64 (widened to 1.5, 4.5 and 64.5, capped at 3,
// 9 and 129 slots), the smallest axis takes min(3, floor(cbrt 400) = 7) = 3, the middle one
// min(floor(sqrt(400 / 3 = 133)) = 11, 9) = 9 and the largest 133 / 9 = 14: a wrong rank gives
// another triple in every row. Of extents 4, 64 and 64 the smallest takes 7, the middle one
// min(floor(sqrt 57), 129) = 7 and the largest 57 / 7 = 8, so a tie shows which axis is ranked
// middle.
struct AxesRow {
  const char* name;
  double dx, dy, dz;
  int nx, ny, nz;
};
void PrintTo(const AxesRow& row, std::ostream* out) { *out << row.name; }

class KyrSpatialHashTableAxesTest : public ::testing::TestWithParam<AxesRow> {};

TEST_P(KyrSpatialHashTableAxesTest, SlotCounts_FollowTheRankOfTheExtents) {
  const AxesRow& row = GetParam();
  int nx = 0, ny = 0, nz = 0;
  double x0, x1, y0, y1, z0, z1;
  KyrSpatialHashTableBase::ComputeConstructionValues(
      KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(row.dx, row.dy, row.dz)), 0.25, 50, nx, ny, nz,
      x0, x1, y0, y1, z0, z1);
  EXPECT_EQ(nx, row.nx);
  EXPECT_EQ(ny, row.ny);
  EXPECT_EQ(nz, row.nz);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSpatialHashTableAxesTest,
                         ::testing::Values(AxesRow{"XSmallest_YMiddle", 1, 4, 64, 3, 9, 14},
                                           AxesRow{"XSmallest_ZMiddle", 1, 64, 4, 3, 14, 9},
                                           AxesRow{"YSmallest_XMiddle", 4, 1, 64, 9, 3, 14},
                                           AxesRow{"ZSmallest_XMiddle", 4, 64, 1, 9, 14, 3},
                                           AxesRow{"YSmallest_ZMiddle", 64, 1, 4, 14, 3, 9},
                                           AxesRow{"ZSmallest_YMiddle", 64, 4, 1, 14, 9, 3},
                                           AxesRow{"TieOfYAndZ_YMiddle", 4, 64, 64, 7, 7, 8},
                                           AxesRow{"TieOfXAndY_XMiddle", 64, 64, 4, 7, 8, 7}),
                         [](const ::testing::TestParamInfo<AxesRow>& info) {
                           return info.param.name;
                         });

}  // namespace
