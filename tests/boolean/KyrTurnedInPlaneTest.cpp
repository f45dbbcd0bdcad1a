// Booleans of two prisms standing on one plane (z = 0), the second turned about that plane's
// normal, laid so that in the shared plane a corner of one operand lies inside an edge of the
// other, on a corner of the other, both at once, or just off an edge. A is the unit cube; B is
// the block of corner O and sides L u, W v, 1 z, u turned by the row's angle from x. The four
// booleans run in both operand orders through the public operator; each result is checked for
// its enclosed volume against the exact one (the footprints are convex: their intersection is
// clipped exactly and every volume is an area times the common height), its lumps, closed
// shells, the factory check-up and no owed member met; run again it writes the same bytes, and a
// union or an intersection has the same vertices with either operand first.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "boolean/KyrTestCheckedBoolean.h"
#include "boolean/KyrTestFootprints.h"
#include "boolean/KyrTouchingTableChecks.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using namespace KyrTestFootprints;

// B's footprint: corner O, sides L u and W v, u at `degrees` from x and v a quarter turn on.
struct Turned {
  Point2 o;
  double degrees, length, width;

  Point2 U() const { return {std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)}; }
  Polygon Footprint() const {
    const Point2 u = U(), v{-u.y, u.x};
    return {o,
            {o.x + length * u.x, o.y + length * u.y},
            {o.x + length * u.x + width * v.x, o.y + length * u.y + width * v.y},
            {o.x + width * v.x, o.y + width * v.y}};
  }
};

const Polygon kSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

enum class Op { kUnion, kInter, kDiff };

struct Case {
  std::string name;
  Turned b;
  Op op;
  bool aFirst;
  const char* skip = nullptr;  // the error the row still meets
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The point at distance `s` along the direction at `degrees` from `p`.
Point2 Along(const Point2& p, double degrees, double s) {
  return {p.x + s * std::cos(degrees * kPi / 180), p.y + s * std::sin(degrees * kPi / 180)};
}

// The layouts for a turn of `d` degrees (0 < d < 90), each named for what meets in the plane:
// - ACornerInBEdge: A's corner (1,0) halfway along B's first side, B covering A's corner there
//   (A's corner wedge lies inside B's half-plane);
// - BCornerInAEdge: B's corner O inside A's bottom edge, B's first side (turned by d + 90
//   degrees) entering A and its second side leaving it downwards: the edges cross at O;
// - CornerOnCorner: B's corner O on A's corner (0,0), its first side entering A;
// - CornersOnEdgesAndCorner: O on A's corner (0,0) and B just as wide as A's corner (0,1) lies
//   inside B's far side (at 45 degrees A's corner (1,1) lies inside B's first side as well);
// - NearEdgeInside / NearEdgeOutside: BCornerInAEdge with O 4e-4 inside or outside A.
std::vector<std::pair<std::string, Turned>> Layouts(double d) {
  const double r = d * kPi / 180;
  std::vector<std::pair<std::string, Turned>> layouts;
  layouts.push_back({"ACornerInBEdge", {Along({1, 0}, d, -0.5), d, 1.0, 0.5}});
  layouts.push_back({"BCornerInAEdge", {{0.5, 0}, d + 90, 0.6, 0.4}});
  layouts.push_back({"CornerOnCorner", {{0, 0}, d, 0.8, 0.3}});
  // A's corner (0,1) on B's far side: the width is the distance of (0,1) from B's first side.
  layouts.push_back({"CornersOnEdgesAndCorner", {{0, 0}, d, 1.5, std::cos(r)}});
  layouts.push_back({"NearEdgeInside", {{0.5, 4e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeOutside", {{0.5, -4e-4}, d + 90, 0.6, 0.4}});
  // The same corner nearer to A's edge and farther from it, still within the resolution.
  layouts.push_back({"NearEdgeInside2em4", {{0.5, 2e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeInside8em4", {{0.5, 8e-4}, d + 90, 0.6, 0.4}});
  // Between them: B's second side runs 6e-4 / sin(d) inside A along A's edge.
  layouts.push_back({"NearEdgeInside6em4", {{0.5, 6e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeOutside2em4", {{0.5, -2e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeOutside8em4", {{0.5, -8e-4}, d + 90, 0.6, 0.4}});
  // Either side of 8e-4: B's second side runs 7e-4 / sin(d) inside A along A's edge, beyond the
  // resolution below 44 degrees, or 9e-4 / sin(d), beyond it below 64 degrees.
  layouts.push_back({"NearEdgeInside7em4", {{0.5, 7e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeInside9em4", {{0.5, 9e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeOutside7em4", {{0.5, -7e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeOutside9em4", {{0.5, -9e-4}, d + 90, 0.6, 0.4}});
  // Between the nearest and the farthest outside, between the nearest inside ones, and exactly
  // at the resolution both ways (there either reading passes).
  layouts.push_back({"NearEdgeOutside6em4", {{0.5, -6e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeInside3em4", {{0.5, 3e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeInside5em4", {{0.5, 5e-4}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeInside1em3", {{0.5, 1e-3}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeOutside1em3", {{0.5, -1e-3}, d + 90, 0.6, 0.4}});
  // Just beyond the resolution and twice it: the corner is apart from A's edge, read exactly.
  layouts.push_back({"NearEdgeInside11em4", {{0.5, 1.1e-3}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeInside2em3", {{0.5, 2e-3}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeOutside11em4", {{0.5, -1.1e-3}, d + 90, 0.6, 0.4}});
  layouts.push_back({"NearEdgeOutside2em3", {{0.5, -2e-3}, d + 90, 0.6, 0.4}});
  return layouts;
}

// The rows that do not run through yet, each with what it meets: for a layout and a turn, the
// rows (operation and order, as in the row's name) that stop. A listed row still runs, in a
// process of its own, and is skipped while it fails; it fails once it runs through, to be taken
// off the list.
struct Stop {
  const char* layout;
  double degrees;
  const char* rows;
  const char* what;
};
// At 5 degrees B's second side runs within the resolution of A's edge for 9e-3 from a corner
// 2e-4 outside it (NearEdgeOutside2em4_5): the merged vertex there gathers points at B's corner
// and at the crossing of B's first side with A's edge, three lines meeting at each, one point at
// the crossing with B first and four with A first; where lines meet the count of points decides
// nothing, so both orders stand at the crossing, the smaller of the two positions.
const std::vector<Stop> kStops = {};

// What the row of `layout` turned by `degrees`, named `row` ("Inter_AB"), stops on; null when it
// runs through.
const char* StopOf(const std::string& layout, double degrees, const std::string& row) {
  for (const Stop& stop : kStops) {
    if (layout != stop.layout || degrees != stop.degrees) continue;
    const std::string rows = std::string(" ") + stop.rows + " ";
    if (rows.find(" " + row + " ") != std::string::npos) return stop.what;
  }
  return nullptr;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const struct {
    Op op;
    const char* name;
  } ops[] = {{Op::kUnion, "Union"}, {Op::kInter, "Inter"}, {Op::kDiff, "Diff"}};
  for (double d :
       {5.0, 10.0, 15.0, 20.0, 25.0, 30.0, 35.0, 40.0, 45.0, 50.0, 55.0, 60.0, 70.0, 80.0})
    for (const auto& layout : Layouts(d))
      for (const auto& op : ops)
        for (bool aFirst : {true, false}) {
          const std::string row = std::string(op.name) + (aFirst ? "_AB" : "_BA");
          cases.push_back({layout.first + "_" + std::to_string(static_cast<int>(d)) + "_" + row,
                           layout.second, op.op, aFirst, StopOf(layout.first, d, row)});
        }
  return cases;
}

// Frozen bodies of A and of B, made as the benchmarks make them.
KyrBody* BuildA(KyrGeoFactory& factory) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder(factory, body).Box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  body->Freeze();
  return bodyItf;
}

KyrBody* BuildB(KyrGeoFactory& factory, const Turned& b) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  const Point2 u = b.U();
  KyrBench::BoxesBuilder(factory, body)
      .Block(KyrMathPoint(b.o.x, b.o.y, 0), KyrMathVector(b.length * u.x, b.length * u.y, 0),
             KyrMathVector(-b.width * u.y, b.width * u.x, 0), KyrMathVector(0, 0, 1));
  body->Freeze();
  return bodyItf;
}

// The pairs of vertices of `body` that stand at one place (within 1e-9).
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

class KyrTurnedInPlaneTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
};

// Runs the row's boolean on bodies of `factory` and checks the result; its bytes and its
// vertices go to `bytes` and `vertices`.
void CheckRow(const Case& c, KyrGeoFactory& factory, std::vector<uint8_t>& bytes,
              std::vector<std::array<double, 3>>& vertices) {
  KyrBody* a = BuildA(factory);
  KyrBody* b = BuildB(factory, c.b);
  ASSERT_TRUE(a && b);
  const double areaA = 1, areaB = c.b.length * c.b.width;
  const double common = Area(Clip(c.b.Footprint(), kSquare));
  double expected = 0;
  switch (c.op) {
    case Op::kUnion:
      expected = areaA + areaB - common;
      break;
    case Op::kInter:
      expected = common;
      break;
    case Op::kDiff:
      expected = (c.aFirst ? areaA : areaB) - common;
      break;
  }
  const KyrTestBooleanEntry entries[] = {&KyrTopologicalOperator::Union,
                                         &KyrTopologicalOperator::Inter,
                                         &KyrTopologicalOperator::Diff};
  KyrTestCheckedBoolean run(factory);
  KyrVqBody* body = run.Run(entries[static_cast<int>(c.op)], c.aFirst ? a : b, c.aFirst ? b : a,
                            "turned in plane");
  ASSERT_NE(body, nullptr);
  const KyrTestSolid solid = KyrTestReadSolid(body);
  // Exact, but for a corner just off an edge: there each face may lie within the resolution of
  // its exact place (either reading passes).
  const bool near = c.name.rfind("NearEdge", 0) == 0;
  const double faceAreas = 6 + 2 * areaB + 2 * (c.b.length + c.b.width);
  EXPECT_NEAR(solid.volume, expected, near ? faceAreas * GetFactoryResolution() : 1e-9) << solid;
  if (c.op != Op::kDiff) {
    EXPECT_EQ(solid.lumps, 1) << solid;
  }
  EXPECT_GE(solid.lumps, 1) << solid;
  EXPECT_EQ(CoincidentVertices(body), 0) << solid;
  KyrSubdArrayVqShellP domains;
  body->GetShellDomains(domains);
  for (int i = 0; i < domains.GetCount(); ++i)
    EXPECT_GT(KyrTestEnclosedVolume(domains[i]), 0) << "shell " << i << " of " << solid;
  bytes = KyrTouchingTable::BytesOf(body);
  vertices = KyrTouchingTable::VertexPositions(body);
}

// The row's boolean run again on bodies of a factory of its own, A first or B first: the bytes
// and the vertices of its result (both empty, and `error` set, when it gives none).
void RunAgain(const Case& c, bool aFirst, std::vector<uint8_t>& bytes,
              std::vector<std::array<double, 3>>& vertices, std::string& error) {
  KyrGeoFactory factory;
  KyrBody* a = BuildA(factory);
  KyrBody* b = BuildB(factory, c.b);
  const KyrTouchingTable::Entry entries[] = {&KyrTopologicalOperator::Union,
                                             &KyrTopologicalOperator::Inter,
                                             &KyrTopologicalOperator::Diff};
  KyrBody* result = a && b ? KyrTouchingTable::RunBoolean(factory, entries[static_cast<int>(c.op)],
                                                          aFirst ? a : b, aFirst ? b : a, error)
                           : nullptr;
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (body) {
    bytes = KyrTouchingTable::BytesOf(body);
    vertices = KyrTouchingTable::VertexPositions(body);
  } else if (error.empty()) {
    error = "no result";
  }
  ::SetFactory(nullptr);
}

// The checks of CheckRow, then the same bytes from a second run and, for a union or an
// intersection, the same vertices with the other operand first.
void CheckRowTwiceAndBothOrders(const Case& c, KyrGeoFactory& factory) {
  std::vector<uint8_t> bytes, again;
  std::vector<std::array<double, 3>> vertices, swapped;
  CheckRow(c, factory, bytes, vertices);
  if (::testing::Test::HasFatalFailure() || bytes.empty()) return;
  std::string error;
  RunAgain(c, c.aFirst, again, swapped, error);
  EXPECT_EQ(error, "") << "run again";
  EXPECT_TRUE(again == bytes) << "run again, the result writes other bytes";
  if (c.op == Op::kDiff) return;
  RunAgain(c, !c.aFirst, again, swapped, error);
  EXPECT_EQ(error, "") << "the other order";
  const KyrTouchingTable::Unmatched left =
      KyrTouchingTable::UnmatchedPositions(vertices, swapped, 1e-9);
  EXPECT_TRUE(left.a < 0 && left.b < 0) << "the other order gives other vertices ("
                                        << vertices.size() << " and " << swapped.size() << ")";
}

TEST_P(KyrTurnedInPlaneTest, Boolean_ExactVolume) {
  const Case& c = GetParam();
  if (!c.skip) {
    CheckRowTwiceAndBothOrders(c, factory_);
    return;
  }
  // A listed row still runs, in a child process (a crash is what it may meet): failing, it is
  // skipped with what it meets; running through, it fails, so that the list stays true as rows
  // are mended.
  const std::string fault = KyrTouchingTable::Isolated([&c] {
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      KyrGeoFactory factory;
      CheckRowTwiceAndBothOrders(c, factory);
      ::SetFactory(nullptr);
    }
    return results.size() == 0 ? std::string()
                               : std::string(results.GetTestPartResult(0).summary());
  });
  if (fault.empty()) FAIL() << "row now runs through: take it off the stops (" << c.skip << ")";
  GTEST_SKIP() << c.skip << "; first fault: " << fault;
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrTurnedInPlaneTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
