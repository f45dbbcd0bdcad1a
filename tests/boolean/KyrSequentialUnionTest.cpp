// Booleans taken one box at a time, the result of each run the first operand of the next, as a
// modeler's user builds a part: the union of an N x N grid of unit boxes [p i, p i + 1] x
// [p j, p j + 1] x [0,1] at pitches where the boxes overlap (and so share their top and bottom
// planes and cut each other's sides), touch face to face or stand apart, and a slab with N x N
// holes punched one box at a time, through it or flush with both its faces. Every step runs
// through the public boolean operator and is checked for closed shells, the factory check-up,
// no owed member met, no two vertices at one place and its enclosed volume, exact on the grid
// of the boxes' coordinates; the unions of boxes for the counts of the prisms over the outline
// of their footprint, and those of boxes that meet for one lump and one shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "boolean/KyrTestCheckedBoolean.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

using Entry = KyrTestBooleanEntry;

// A frozen body of the box [lo, hi], made as the benchmarks make them.
KyrBody* BuildBox(KyrGeoFactory& factory, const KyrMathPoint& lo, const KyrMathPoint& hi) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
  build.Box(lo, hi);
  body->Freeze();
  return bodyItf;
}

// The vertices of `body` that stand where another one of its vertices stands: a union of boxes
// shares every corner it keeps, so none should.
int CoincidentVertices(KyrVqBody* body) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 0);
  std::vector<KyrMathPoint> points;
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* vertex = dynamic_cast<KyrVqVertex*>(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]));
    if (vertex && vertex->GetPoint()) points.push_back(vertex->GetPoint()->GetMathPoint());
  }
  int coincident = 0;
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t j = i + 1; j < points.size(); ++j)
      if (points[i].DistanceTo(points[j]) < 1e-9) ++coincident;
  return coincident;
}

// The edges of `body` whose points on their curve run against the orientation they have on
// it (start above end with orientation 1, or below it with -1): a boolean on the body reads
// such an edge the wrong way round.
int EdgesAgainstTheirOrientation(KyrVqBody* body) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 1);
  int against = 0;
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* edge = dynamic_cast<KyrVqEdge*>(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]));
    if (!edge) continue;
    KyrCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    if ((end.GetParam() - start.GetParam()) * edge->GetGeometryOrientation() <= 0) ++against;
  }
  return against;
}

// The length of the union of the N intervals [p i, p i + 1], i = 0 .. N-1.
double UnionLength(int n, double pitch) { return pitch >= 1 ? n : (n - 1) * pitch + 1; }

// A footprint [x0, x1] x [y0, y1] of a prism on z in [0, 1].
struct Rect {
  double x0, y0, x1, y1;
};

// The area of the union of `rects`, exact on the grid of their coordinates: each cell between
// consecutive coordinates is in the union or out of it as its centre is.
double UnionArea(const std::vector<Rect>& rects) {
  std::vector<double> xs, ys;
  for (const Rect& r : rects) {
    xs.insert(xs.end(), {r.x0, r.x1});
    ys.insert(ys.end(), {r.y0, r.y1});
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  double area = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      const double cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
      for (const Rect& r : rects)
        if (r.x0 < cx && cx < r.x1 && r.y0 < cy && cy < r.y1) {
          area += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
          break;
        }
    }
  return area;
}

// The corners of the outline of the union of `rects`, on the grid of their coordinates: a node
// of the grid is a corner when one or three of the four cells around it are in the union (two
// cells side by side make a straight side through it; the grids here never meet at a node
// alone).
int UnionCorners(const std::vector<Rect>& rects) {
  std::vector<double> xs, ys;
  for (const Rect& r : rects) {
    xs.insert(xs.end(), {r.x0, r.x1});
    ys.insert(ys.end(), {r.y0, r.y1});
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  const int nx = static_cast<int>(xs.size()), ny = static_cast<int>(ys.size());
  auto in = [&](int i, int j) {
    if (i < 0 || j < 0 || i + 1 >= nx || j + 1 >= ny) return false;
    const double cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
      return r.x0 < cx && cx < r.x1 && r.y0 < cy && cy < r.y1;
    });
  };
  int corners = 0;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const int around = in(i - 1, j - 1) + in(i, j - 1) + in(i - 1, j) + in(i, j);
      if (around == 1 || around == 3) ++corners;
    }
  return corners;
}

struct GridCase {
  const char* name;
  int n;
  double pitch;
  const char* skip = nullptr;  // the error the row still meets
  int boxes = 0;               // the first boxes of the grid in rows, all of them when 0
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class KyrSequentialUnionTest : public ::testing::TestWithParam<GridCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // Runs `entry` on the running body and `box`, checked as every result must be; the step's
  // result, or null (with a failure naming the step) when it failed.
  KyrBody* Step(Entry entry, KyrBody* running, KyrBody* box, const std::string& step) {
    SCOPED_TRACE(step);
    KyrTestCheckedBoolean run(factory_);
    KyrVqBody* body = run.Run(entry, running, box, "sequential booleans");
    return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
  }

  KyrGeoFactory factory_;
};

// The union of the grid, box after box in rows: at a pitch below 1 each new box overlaps its
// neighbours (on the planes z = 0 and z = 1 its faces lie on the running body's), at 1 it
// touches them face to face, beyond 1 it stands apart. The union is one lump of volume
// L(N, p)^2 when the boxes meet, N^2 lumps of volume 1 when they stand apart.
TEST_P(KyrSequentialUnionTest, GridOfBoxes_UnionOfTheGrid) {
  const GridCase& c = GetParam();
  if (c.skip) GTEST_SKIP() << c.skip;
  KyrBody* running = nullptr;
  std::vector<Rect> placed;
  for (int j = 0; j < c.n && !HasFailure(); ++j)
    for (int i = 0; i < c.n && !HasFailure(); ++i) {
      if (c.boxes && static_cast<int>(placed.size()) == c.boxes) break;
      const Rect rect{c.pitch * i, c.pitch * j, c.pitch * i + 1, c.pitch * j + 1};
      placed.push_back(rect);
      KyrBody* box =
          BuildBox(factory_, KyrMathPoint(rect.x0, rect.y0, 0), KyrMathPoint(rect.x1, rect.y1, 1));
      ASSERT_NE(box, nullptr);
      if (!running) {
        running = box;
        continue;
      }
      const std::string step = "box (" + std::to_string(i) + "," + std::to_string(j) + ")";
      running = Step(&KyrTopologicalOperator::Union, running, box, step);
      ASSERT_NE(running, nullptr) << "at " << step;
      const KyrTestSolid solid = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(running));
      EXPECT_NEAR(solid.volume, UnionArea(placed), 1e-9) << "at " << step << ": " << solid;
      // Prisms over the outline of the footprint, their coplanar faces merged: two vertices and
      // three edges at each of its k corners, k sides and a top and a bottom face per lump.
      const int corners = UnionCorners(placed);
      const int lumps = c.pitch > 1 ? static_cast<int>(placed.size()) : 1;
      EXPECT_EQ(solid.cells[0], 2 * corners) << "at " << step << ": " << solid;
      EXPECT_EQ(solid.cells[1], 3 * corners) << "at " << step << ": " << solid;
      EXPECT_EQ(solid.cells[2], corners + 2 * lumps) << "at " << step << ": " << solid;
      if (c.pitch <= 1) {
        // One lump bounded by one shell: no sliver of coincident faces left beside it.
        EXPECT_EQ(solid.lumps, 1) << "at " << step << ": " << solid;
        KyrSubdArrayVqShellP domains;
        KyrOrxTopologyImpl::GetImplementVqBody(running)->GetShellDomains(domains);
        EXPECT_EQ(domains.GetCount(), 1) << "at " << step << ": " << solid;
      }
      EXPECT_EQ(CoincidentVertices(KyrOrxTopologyImpl::GetImplementVqBody(running)), 0)
          << "at " << step << ": " << solid;
      EXPECT_EQ(EdgesAgainstTheirOrientation(KyrOrxTopologyImpl::GetImplementVqBody(running)), 0)
          << "at " << step << ": " << solid;
    }
  const KyrTestSolid solid = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(running));
  EXPECT_EQ(solid.lumps, c.pitch > 1 ? static_cast<int>(placed.size()) : 1);
  if (!c.boxes) {
    const double length = UnionLength(c.n, c.pitch);
    EXPECT_NEAR(solid.volume, length * length, 1e-9);
  }
}

// The grid united box after box in a fresh factory, the running body first or each new box
// first; the final body, or null with a failure naming the box that failed.
KyrVqBody* UniteGrid(KyrGeoFactory& factory, int n, double pitch, bool boxFirst) {
  KyrBody* running = nullptr;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      KyrBody* box = BuildBox(factory, KyrMathPoint(pitch * i, pitch * j, 0),
                              KyrMathPoint(pitch * i + 1, pitch * j + 1, 1));
      if (!box) {
        ADD_FAILURE() << "no box";
        return nullptr;
      }
      if (!running) {
        running = box;
        continue;
      }
      const std::string step = "box (" + std::to_string(i) + "," + std::to_string(j) + ")";
      SCOPED_TRACE(step);
      KyrTestCheckedBoolean run(factory);
      KyrVqBody* body = run.Run(&KyrTopologicalOperator::Union, boxFirst ? box : running,
                                boxFirst ? running : box, "sequential unions");
      if (!body) return nullptr;
      running = static_cast<KyrBody*>(body->GetInterface());
    }
  return running ? KyrOrxTopologyImpl::GetImplementVqBody(running) : nullptr;
}

struct RepeatCase {
  const char* name;
  int n;
  double pitch;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class KyrSequentialUnionRepeatTest : public ::testing::TestWithParam<RepeatCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }
};

// The same sequence run again in a fresh factory writes the same bytes, and uniting each new
// box with the running body or the running body with the box puts the vertices at the same
// places: the merged faces of the union do not depend on the order of the operands.
TEST_P(KyrSequentialUnionRepeatTest, RunAgainOrOtherOrder_SameBodies) {
  const RepeatCase& c = GetParam();
  std::vector<uint8_t> bytes[2];
  std::vector<std::array<double, 3>> positions[2];
  for (int run = 0; run < 3 && !HasFailure(); ++run) {
    SCOPED_TRACE(run == 2 ? "each box first" : "the running body first");
    KyrGeoFactory factory;
    KyrVqBody* body = UniteGrid(factory, c.n, c.pitch, run == 2);
    ASSERT_NE(body, nullptr);
    if (run < 2) bytes[run] = KyrTouchingTable::BytesOf(body);
    positions[run == 2] = KyrTouchingTable::VertexPositions(body);
    ::SetFactory(nullptr);
  }
  EXPECT_FALSE(bytes[0].empty());
  EXPECT_TRUE(bytes[0] == bytes[1]) << "run again, the union writes other bytes";
  ASSERT_EQ(positions[0].size(), positions[1].size());
  for (size_t k = 0; k < positions[0].size(); ++k)
    for (int d = 0; d < 3; ++d)
      EXPECT_NEAR(positions[0][k][d], positions[1][k][d], 1e-9) << "vertex " << k;
}

const RepeatCase kRepeats[] = {
    {"Overlap_0_5_N4", 4, 0.5}, {"Overlap_0_75_N4", 4, 0.75}, {"Overlap_0_875_N4", 4, 0.875},
    {"Overlap_0_9_N4", 4, 0.9}, {"Touching_N4", 4, 1.0},      {"Apart_1_5_N3", 3, 1.5},
};

INSTANTIATE_TEST_SUITE_P(Grids, KyrSequentialUnionRepeatTest, ::testing::ValuesIn(kRepeats),
                         [](const auto& info) { return std::string(info.param.name); });

// A slab [0,N] x [0,N] x [0,1] with a hole punched through each unit cell, one box at a time:
// the box [i + 1/4, i + 3/4] x [j + 1/4, j + 3/4] x [z0, z1] goes through both faces of the slab
// (z0 < 0, z1 > 1) or ends flush with them (z0 = 0, z1 = 1: its top and bottom faces lie on
// the slab's). Each step takes a quarter of a cell out of one lump of genus k.
struct HolesCase {
  const char* name;
  int n;
  double z0, z1;
  const char* skip = nullptr;  // the error the row still meets
};

void PrintTo(const HolesCase& c, std::ostream* os) { *os << c.name; }

class KyrSequentialDifferenceTest : public ::testing::TestWithParam<HolesCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrSequentialDifferenceTest, SlabWithHoles_OneHoleAtATime) {
  const HolesCase& c = GetParam();
  if (c.skip) GTEST_SKIP() << c.skip;
  KyrBody* running = BuildBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(c.n, c.n, 1));
  ASSERT_NE(running, nullptr);
  int holes = 0;
  for (int j = 0; j < c.n; ++j)
    for (int i = 0; i < c.n; ++i) {
      KyrBody* box = BuildBox(factory_, KyrMathPoint(i + 0.25, j + 0.25, c.z0),
                              KyrMathPoint(i + 0.75, j + 0.75, c.z1));
      ASSERT_NE(box, nullptr);
      const std::string step = "hole (" + std::to_string(i) + "," + std::to_string(j) + ")";
      SCOPED_TRACE(step);
      KyrTestCheckedBoolean run(factory_);
      KyrVqBody* body = run.Run(&KyrTopologicalOperator::Diff, running, box, "punched slab");
      ASSERT_NE(body, nullptr) << "at " << step;
      running = static_cast<KyrBody*>(body->GetInterface());
      ++holes;
      const KyrTestSolid solid = KyrTestReadSolid(body);
      EXPECT_EQ(solid.lumps, 1) << solid;
      EXPECT_NEAR(solid.volume, c.n * c.n - holes * 0.25, 1e-9) << solid;
      // The walls of every hole belong to the one outer shell (a body of genus k).
      KyrSubdArrayVqShellP domains;
      body->GetShellDomains(domains);
      EXPECT_EQ(domains.GetCount(), 1) << solid;
      EXPECT_EQ(CoincidentVertices(body), 0) << solid;
    }
}

const HolesCase kHoles[] = {
    {"Through_N2", 2, -0.5, 1.5}, {"Through_N4", 4, -0.5, 1.5}, {"Flush_N2", 2, 0.0, 1.0},
    {"Flush_N4", 4, 0.0, 1.0},    {"Through_N8", 8, -0.5, 1.5}, {"Flush_N8", 8, 0.0, 1.0},
};

INSTANTIATE_TEST_SUITE_P(Holes, KyrSequentialDifferenceTest, ::testing::ValuesIn(kHoles),
                         [](const auto& info) { return std::string(info.param.name); });

const GridCase kGrids[] = {
    {"Overlap_0_75_N2", 2, 0.75},
    {"Overlap_0_9_N2", 2, 0.9},
    {"Overlap_0_5_N2", 2, 0.5},
    {"Touching_N2", 2, 1.0},
    {"Apart_1_5_N4", 4, 1.5},
    {"Apart_1_5_N8", 8, 1.5},
    {"Overlap_0_5_N3", 3, 0.5},
    {"Overlap_0_5_N4", 4, 0.5},
    {"Overlap_0_75_N4", 4, 0.75},
    {"Overlap_0_9_N4", 4, 0.9},
    {"Overlap_0_9_N4_FirstNine", 4, 0.9, nullptr, 9},
    {"Overlap_0_875_N4", 4, 0.875},
    {"Overlap_0_5_N8", 8, 0.5},
    {"Overlap_0_75_N8", 8, 0.75},
    {"Overlap_0_875_N8", 8, 0.875},
    {"Overlap_0_9_N8", 8, 0.9},
    {"Touching_N4", 4, 1.0},
    {"Touching_N8", 8, 1.0},
    // A row of three, then the box on its first: it touches two faces of the running union.
    {"Touching_N3_FirstFour", 3, 1.0, nullptr, 4},
    // A row of four, then two boxes on it: the second touches two faces of the running union.
    {"Touching_N4_FirstSix", 4, 1.0, nullptr, 6},
};

INSTANTIATE_TEST_SUITE_P(Grids, KyrSequentialUnionTest, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
