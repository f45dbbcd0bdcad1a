// The chaining of edges end to end by the persistent utilities, on the edges of the unit cube.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
