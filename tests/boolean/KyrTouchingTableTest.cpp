// The four booleans of two axis-aligned solids that touch (on a whole face, part of a face, an
// edge, a vertex, a face across an edge, stacked and shifted) or whose faces lie 1e-2 or 1e-3
// from each other's planes (apart or overlapping, a side flush or nearly so, a top nearly
// coplanar, and a top 1e-4 to 9e-4 from the other's, within the resolution), through the public
// operator as kyrtopo calls it. Every row runs in both orders where the order must not matter
// (union and intersection) and twice in each, each run in a fresh factory, and checks: the lumps
// and the volume against the exact result on the cell grid of the boxes' coordinates (the volume
// within the result's face area times the resolution; where two coordinates lie at the resolution
// from each other, either reading, the exact one or the one with them merged, passes), the
// vertices, edges and faces (the pieces of one plane that meet along edges are one face, whichever
// operand they come from), every lump of positive volume, closed shells, no dangling edge, the
// model's check-up, no member met that is not built yet, the two runs writing the same bytes
// through the model stream, and the two orders giving the same vertices and the same volume. A row
// runs in a child process, so that a crash fails that row only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLog.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "boolean/KyrTestBoxGrid.h"
#include "boolean/KyrTouchingTableChecks.h"
#include "boolean/KyrTouchingTableRows.h"
#include "boolean/KyrTouchingTableRun.h"

namespace {

using KyrTestBoxGrid::Exact;
using KyrTestBoxGrid::Operation;
using namespace KyrTouchingTable;

// The rows that fail today, each with the start of one fault it shows (the check that fails and
// what it expects). Such a row still runs: showing that fault, it is skipped with its faults
// named; without it, failing otherwise or passing, it fails, so that the list stays true as
// faults are mended.
const std::map<std::string, std::string> kKnownFailures = {};

// --- The exact results the rows are checked against. ---

struct GridCase {
  const char* name;
  Solid a, b;
  Operation op;
  double merge;
  KyrTestBoxGrid::Result expected;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class KyrTestBoxGridTest : public ::testing::TestWithParam<GridCase> {};

// Worked by hand: volumes, boundary areas, lumps, faces, edges and vertices of small layouts, with
// touching cells that join through a face, an edge only or a vertex only, and coordinates merged or
// kept apart.
const GridCase kGridCases[] = {
    {"OverlapUnion",
     {MakeBox(0, 0, 0, 2, 2, 2)},
     {MakeBox(1, 1, 1, 3, 3, 3)},
     Operation::kUnion,
     0,
     {15, 42, 1, 12, 30, 20}},
    {"OverlapInter",
     {MakeBox(0, 0, 0, 2, 2, 2)},
     {MakeBox(1, 1, 1, 3, 3, 3)},
     Operation::kIntersection,
     0,
     {1, 6, 1, 6, 12, 8}},
    {"OverlapDifference",
     {MakeBox(0, 0, 0, 2, 2, 2)},
     {MakeBox(1, 1, 1, 3, 3, 3)},
     Operation::kDifference,
     0,
     {7, 24, 1, 9, 21, 14}},
    {"FaceJoins",
     {MakeBox(0, 0, 0, 1, 1, 1)},
     {MakeBox(1, 0, 0, 2, 1, 1)},
     Operation::kUnion,
     0,
     {2, 10, 1, 6, 12, 8}},
    {"EdgeKeepsTwoLumps",
     {MakeBox(0, 0, 0, 1, 1, 1)},
     {MakeBox(1, 1, 0, 2, 2, 1)},
     Operation::kUnion,
     0,
     {2, 12, 2, 12, 23, 14}},
    {"VertexKeepsTwoLumps",
     {MakeBox(0, 0, 0, 1, 1, 1)},
     {MakeBox(1, 1, 1, 2, 2, 2)},
     Operation::kUnion,
     0,
     {2, 12, 2, 12, 24, 15}},
    {"TouchingInterIsEmpty",
     {MakeBox(0, 0, 0, 1, 1, 1)},
     {MakeBox(1, 0, 0, 2, 1, 1)},
     Operation::kIntersection,
     0,
     {0, 0, 0, 0, 0, 0}},
    {"TouchingDifferenceIsA",
     {MakeBox(0, 0, 0, 1, 1, 1)},
     {MakeBox(1, 0, 0, 2, 1, 1)},
     Operation::kDifference,
     0,
     {1, 6, 1, 6, 12, 8}},
    {"PocketUnderTheTop",
     {MakeBox(0, 0, 0, 2, 2, 2)},
     {MakeBox(0.5, 0.5, 0.5, 1.5, 1.5, 2)},
     Operation::kDifference,
     0,
     {6.5, 24 + 4 * 1.5, 1, 11, 24, 16}},
    // A box stacked on another and shifted along x: on the sides y = 0 and y = 2 the two
    // boxes' faces meet along a segment and make one face each.
    {"StackedShiftedUnite",
     {MakeBox(0, 0, 0, 2, 2, 1)},
     {MakeBox(0.5, 0, 1, 2.5, 2, 2)},
     Operation::kUnion,
     0,
     {8, 32 - 2 * 3, 1, 10, 24, 16}},
    // Two boxes of one operand on a third's top: the union is one lump.
    {"TwoOnTopUnite",
     {MakeBox(0, 0, 0, 4, 1, 1)},
     {MakeBox(0, 0, 1, 1, 1, 2), MakeBox(3, 0, 1, 4, 1, 2)},
     Operation::kUnion,
     0,
     {6, 26, 1, 10, 24, 16}},
    // One operand of many boxes, the other empty: 2 x 2 unit boxes at pitch 3/4 unite into one
    // box; at pitch 3/2 they stay four.
    {"GridAtPitch075",
     {MakeBox(0, 0, 0, 1, 1, 1), MakeBox(0.75, 0, 0, 1.75, 1, 1), MakeBox(0, 0.75, 0, 1, 1.75, 1),
      MakeBox(0.75, 0.75, 0, 1.75, 1.75, 1)},
     {},
     Operation::kUnion,
     0,
     {1.75 * 1.75, 2 * 1.75 * 1.75 + 4 * 1.75, 1, 6, 12, 8}},
    {"GridAtPitch15",
     {MakeBox(0, 0, 0, 1, 1, 1), MakeBox(1.5, 0, 0, 2.5, 1, 1), MakeBox(0, 1.5, 0, 1, 2.5, 1),
      MakeBox(1.5, 1.5, 0, 2.5, 2.5, 1)},
     {},
     Operation::kUnion,
     0,
     {4, 24, 4, 24, 48, 32}},
    // A gap of 1e-3: two lumps read exactly, one box merged at 2e-3.
    {"GapKept",
     {MakeBox(0, 0, 0, 1, 1, 1)},
     {MakeBox(1.001, 0, 0, 2, 1, 1)},
     Operation::kUnion,
     0,
     {1.999, 12 - 4 * 0.001, 2, 12, 24, 16}},
    {"GapMerged",
     {MakeBox(0, 0, 0, 1, 1, 1)},
     {MakeBox(1.001, 0, 0, 2, 1, 1)},
     Operation::kUnion,
     2e-3,
     {2, 10, 1, 6, 12, 8}},
    // An overlap of 1e-3 merged: the intersection has no thickness left.
    {"ThinInterMerged",
     {MakeBox(0, 0, 0, 1, 1, 1)},
     {MakeBox(0.999, 0, 0, 2, 1, 1)},
     Operation::kIntersection,
     2e-3,
     {0, 0, 0, 0, 0, 0}},
};

TEST_P(KyrTestBoxGridTest, HandWorkedLayout_GivesItsVolumeAreaLumpsAndCells) {
  const GridCase& c = GetParam();
  const KyrTestBoxGrid::Result got = Exact(c.a, c.b, c.op, c.merge);
  EXPECT_NEAR(got.volume, c.expected.volume, 1e-12);
  EXPECT_NEAR(got.area, c.expected.area, 1e-12);
  EXPECT_EQ(got.lumps, c.expected.lumps);
  EXPECT_EQ(got.faces, c.expected.faces);
  EXPECT_EQ(got.edges, c.expected.edges);
  EXPECT_EQ(got.vertices, c.expected.vertices);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrTestBoxGridTest, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase>& info) {
                           return std::string(info.param.name);
                         });

// --- The table. ---

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const Layout& layout : Layouts())
    for (Op op : kOps) rows.push_back({layout, op, layout.name + "_" + NameOf(op)});
  return rows;
}

class KyrTouchingTableTest : public ::testing::TestWithParam<Row> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrTouchingTableTest, BothOrdersTwice_GiveTheExactSolidAndTheSameBytes) {
  const Row& row = GetParam();
  const std::string faults = Isolated([&row] { return FaultsOf(row); });
  ExpectAsListed(faults, ListedFault(kKnownFailures, row.name));
}

// B through A's side x = 1 with its top within the resolution of A's top plane, above it or below
// it by 1e-4 to 9e-4, each operation in both orders where the order must not matter, with every
// check of the table: the two tops read as one plane (the volume within the result's face area
// times the resolution of the exact one), and the vertices are the same both ways.
std::vector<Row> TopWithinResolutionRows() {
  std::vector<Row> rows;
  const Box unit = MakeBox(0, 0, 0, 1, 1, 1);
  for (int k = 1; k <= 9; ++k) {
    const double e = k * 1e-4;
    const std::string w = std::to_string(k) + "em4";
    const Layout layouts[] = {
        {"TopAbove" + w, {unit}, {MakeBox(0.5, 0.25, 0.5, 1.5, 0.75, 1 + e)}},
        {"TopBelow" + w, {unit}, {MakeBox(0.5, 0.25, 0.5, 1.5, 0.75, 1 - e)}}};
    for (const Layout& layout : layouts)
      for (Op op : kOps) rows.push_back({layout, op, layout.name + "_" + NameOf(op)});
  }
  return rows;
}

class KyrTouchingTopWithinResolutionTest : public ::testing::TestWithParam<Row> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrTouchingTopWithinResolutionTest, BothOrders_OnePlaneAndTheSameVertices) {
  const Row& row = GetParam();
  EXPECT_EQ(Isolated([&row] { return FaultsOf(row); }), "");
}

INSTANTIATE_TEST_SUITE_P(Tops, KyrTouchingTopWithinResolutionTest,
                         ::testing::ValuesIn(TopWithinResolutionRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// The comparison of the two orders' vertices: lists that sort differently because a coordinate
// lies a rounding below another's match, and a vertex moved or added in one list.
struct PositionsCase {
  const char* name;
  std::vector<std::array<double, 3>> ab, ba;
  int unmatchedA, unmatchedB;
};

void PrintTo(const PositionsCase& c, std::ostream* os) { *os << c.name; }

class KyrTouchingTablePositions : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(KyrTouchingTablePositions, OrdersCompared_MatchWithinTheToleranceInAnyOrder) {
  const PositionsCase& c = GetParam();
  const Unmatched left = UnmatchedPositions(c.ab, c.ba, 1e-9);
  EXPECT_EQ(left.a, c.unmatchedA);
  EXPECT_EQ(left.b, c.unmatchedB);
}

// The first row is the shifted flush union's: the corner x = 1 of one order comes a rounding
// below 1 and sorts before (1,0,0).
const double kBelowOne = std::nextafter(1.0, 0.0);
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTouchingTablePositions,
    ::testing::Values(
        PositionsCase{"RoundingAcrossTheSort",
                      {{1, 0, 0}, {1, 0, 1}, {1, 0.25, 1}},
                      {{kBelowOne, 0.25, 1}, {1, 0, 0}, {1, 0, 1}},
                      -1,
                      -1},
        PositionsCase{"VertexMovedByTheResolution",
                      {{1, 0.25, 1}, {1, 0.75, 1.001}},
                      {{1, 0.25, 1}, {1, 0.75, 1}},
                      1,
                      1},
        PositionsCase{"ExtraVertexInOneOrder", {{0, 0, 0}}, {{0, 0, 0}, {0.5, 0, 0}}, -1, 1},
        PositionsCase{"OneVertexCannotMatchTwo", {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}}, 1, -1}),
    [](const ::testing::TestParamInfo<PositionsCase>& info) { return info.param.name; });

// A row's child process: what it answers comes back whole, a crash or a run past its time is
// told as such, and the test process goes on.
TEST(KyrTouchingTableIsolation, ChildAnswersCrashesAndTimeOuts_ComeBackAsText) {
  const std::string longAnswer(100000, 'x');
  EXPECT_EQ(Isolated([&] { return longAnswer; }), longAnswer);
  EXPECT_EQ(Isolated([] { return std::string(); }), "");
  EXPECT_EQ(Isolated([]() -> std::string {
              std::raise(SIGSEGV);
              return "went on";
            }).rfind("crash: signal 11", 0),
            0u);
  EXPECT_EQ(Isolated(
                []() -> std::string {
                  for (;;) pause();
                },
                1),
            "time out after 1 s");
}

INSTANTIATE_TEST_SUITE_P(Touching, KyrTouchingTableTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
