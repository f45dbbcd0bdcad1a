// The chaining of edges end to end by the persistent utilities, on the edges of the unit cube.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

struct ChainCase {
  const char* name;
  std::vector<std::vector<int>> edges;  // corner pairs of the bottom square (0..3), or {} null
  bool chained;
  int ordered;
  bool closed;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentUtilitiesChain : public ::testing::TestWithParam<ChainCase> {
 protected:
  KyrMathPoint Corner(int i) const {
    static const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return KyrMathPoint(xy[i][0], xy[i][1], 0);
  }
  KyrEdge* EdgeOf(const std::vector<int>& pair) {
    if (pair.empty()) return nullptr;
    return dynamic_cast<KyrEdge*>(brep_.Edge(Corner(pair[0]), Corner(pair[1]))->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrPersistentUtilitiesChain, OrientsAndChains) {
  const ChainCase& c = GetParam();
  brep_.MakeUnitCube();
  KyrListPtrKyrEdge edges;
  for (const auto& pair : c.edges) edges.Append(EdgeOf(pair));
  KyrPersistentUtilities utilities(&factory_, nullptr);
  KyrListPtrKyrEdge ordered;
  ordered.Append(nullptr);
  KyrRawCollint orientations;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  EXPECT_EQ(utilities.OrientListOfEdges(edges, ordered, orientations, &start, &end), c.chained);
  ASSERT_EQ(ordered.Size(), c.ordered);
  ASSERT_EQ(orientations.Size(), c.ordered);
  EXPECT_EQ(start == nullptr, c.closed || c.ordered == 0);
  EXPECT_EQ(end == nullptr, c.closed || c.ordered == 0);
  // Each edge, walked along its orientation, starts where the one before it ends.
  for (int i = 2; i <= ordered.Size(); ++i) {
    KyrVertex* ends[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    ordered[i - 1]->GetVertices(&ends[0][0], &ends[0][1]);
    ordered[i]->GetVertices(&ends[1][0], &ends[1][1]);
    KyrVertex* last = orientations[i - 1] > 0 ? ends[0][1] : ends[0][0];
    KyrVertex* first = orientations[i] > 0 ? ends[1][0] : ends[1][1];
    EXPECT_EQ(last, first) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Square, KyrPersistentUtilitiesChain,
    ::testing::Values(ChainCase{"OneEdge", {{0, 1}}, true, 1, false},
                      ChainCase{"TwoEdgesGivenBackwards", {{1, 2}, {0, 1}}, true, 2, false},
                      ChainCase{"MiddleEdgeFirst", {{1, 2}, {0, 1}, {2, 3}}, true, 3, false},
                      ChainCase{"ClosedSquareInDisorder", {{2, 3}, {0, 1}, {3, 0}, {1, 2}}, true,
                                4, true},
                      ChainCase{"NullsAreSkipped", {{}, {0, 1}, {}}, true, 1, false},
                      ChainCase{"OppositeSidesDoNotChain", {{0, 1}, {2, 3}}, false, 1, false},
                      ChainCase{"NoEdge", {{}}, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Each pass tries every waiting edge in list order, at the chain's start before its end, and does
// not start over after a placement: the closed square given as 01, 30, 12, 23 comes out as
// 23, 30, 01, 12 when 01 runs from corner 0 (30 and 23 join at the start, 12 at the end), and as
// 23, 12, 01, 30 when it runs from corner 1.
TEST_F(KyrPersistentUtilitiesChain, ClosedSquare_PlacedPassByPassStartFirst) {
  brep_.MakeUnitCube();
  KyrEdge* e01 = EdgeOf({0, 1});
  KyrEdge* e30 = EdgeOf({3, 0});
  KyrEdge* e12 = EdgeOf({1, 2});
  KyrEdge* e23 = EdgeOf({2, 3});
  KyrListPtrKyrEdge edges;
  for (KyrEdge* edge : {e01, e30, e12, e23}) edges.Append(edge);
  KyrPersistentUtilities utilities(&factory_, nullptr);
  KyrListPtrKyrEdge ordered;
  KyrRawCollint orientations;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  ASSERT_TRUE(utilities.OrientListOfEdges(edges, ordered, orientations, &start, &end));
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
  const std::vector<KyrEdge*> expected = brep_.RunsFrom(Corner(0), Corner(1))
                                             ? std::vector<KyrEdge*>{e23, e30, e01, e12}
                                             : std::vector<KyrEdge*>{e23, e12, e01, e30};
  std::vector<KyrEdge*> got(ordered.begin(), ordered.end());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(orientations[3], 1) << "the first edge keeps its own direction";
}

// Corners of the unit cube: the bottom square 0..3, and 4 above corner 1.
KyrMathPoint CubeCorner(int i) {
  static const double xyz[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 1}};
  return KyrMathPoint(xyz[i][0], xyz[i][1], xyz[i][2]);
}

// Two edges of the cube, each named from one corner to another, and their relative orientation
// when both run as named: shared extremities decide first, the directions then.
struct TwinCase {
  const char* name;
  int a[2];
  int b[2];
  int orientation;
};
void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentUtilitiesTwins : public ::testing::TestWithParam<TwinCase> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrPersistentUtilitiesTwins, OrientationFromVerticesThenPoints) {
  const TwinCase& c = GetParam();
  brep_.MakeUnitCube();
  auto edge = [&](const int (&pair)[2], int& sign) {
    const KyrMathPoint from = CubeCorner(pair[0]), to = CubeCorner(pair[1]);
    sign = brep_.RunsFrom(from, to) ? 1 : -1;
    return dynamic_cast<KyrEdge*>(brep_.Edge(from, to)->GetInterface());
  };
  int signA = 0, signB = 0;
  KyrEdge* a = edge(c.a, signA);
  KyrEdge* b = edge(c.b, signB);
  ASSERT_TRUE(a && b);
  KyrPersistentUtilities utilities(&factory_, nullptr);
  int orientation = 0;
  EXPECT_TRUE(utilities.FindOrientationBetweenTwinEdges(a, b, orientation));
  // An edge that runs against its name turns the answer over.
  EXPECT_EQ(orientation, c.orientation * signA * signB);
}

INSTANTIATE_TEST_SUITE_P(
    Cube, KyrPersistentUtilitiesTwins,
    ::testing::Values(TwinCase{"SharedStart", {0, 1}, {0, 3}, 1},
                      // The end of one is the start of the other: -1, though the directions are
                      // square to each other.
                      TwinCase{"EndIsStart", {0, 1}, {1, 2}, -1},
                      TwinCase{"ApartSameWay", {0, 1}, {3, 2}, 1},
                      TwinCase{"ApartOpposite", {0, 1}, {2, 3}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The ends of a set of edges taken as one chain: none for a closed loop, a failure for a branch.
TEST(KyrPersistentUtilitiesPseudoWire, ClosedLoopHasNoEndsBranchFails) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeUnitCube();
  auto edges = [&](std::initializer_list<std::pair<int, int>> pairs) {
    KyrListPtrKyrCell list;
    for (auto [from, to] : pairs)
      list.Append(dynamic_cast<KyrCell*>(brep.Edge(CubeCorner(from), CubeCorner(to))->GetInterface()));
    return list;
  };
  KyrVertex* start = reinterpret_cast<KyrVertex*>(1);
  KyrVertex* end = reinterpret_cast<KyrVertex*>(1);
  EXPECT_TRUE(KyrPersistentUtilities::FindPseudoWireExtremities(
      edges({{0, 1}, {1, 2}, {2, 3}, {3, 0}}), start, end));
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
  EXPECT_TRUE(
      KyrPersistentUtilities::FindPseudoWireExtremities(edges({{0, 1}, {1, 2}}), start, end));
  EXPECT_NE(start, nullptr);
  EXPECT_NE(end, nullptr);
  start = end = reinterpret_cast<KyrVertex*>(1);
  EXPECT_FALSE(KyrPersistentUtilities::FindPseudoWireExtremities(
      edges({{0, 1}, {1, 2}, {1, 4}}), start, end));
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
}

}  // namespace
