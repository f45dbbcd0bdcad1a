// The rules that order the faces around an edge and the sense in which neighbouring faces are
// paired when delayed twins are resolved around their edge.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrSubd3DConnector.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrTestModel.h"

namespace {

struct RankRow {
  const char* name;
  std::vector<double> parameters;
  std::vector<int> order;
};
void PrintTo(const RankRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdRankAroundEdgeTest : public ::testing::TestWithParam<RankRow> {};

TEST_P(KyrSubdRankAroundEdgeTest, FacesRankedByCircleParameter) {
  EXPECT_EQ(KyrSubd3DConnector::RankAroundEdge(GetParam().parameters), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrSubdRankAroundEdgeTest,
    ::testing::Values(RankRow{"FourFacesInOrder", {0.5, 1.5, 3.0, 4.5}, {0, 1, 2, 3}},
                      RankRow{"FourFacesShuffled", {4.5, 0.5, 3.0, 1.5}, {1, 3, 2, 0}},
                      RankRow{"EqualParametersTakeConsecutiveRanks", {2.0, 1.0, 2.0}, {1, 0, 2}},
                      RankRow{"SixFacesReversed", {6, 5, 4, 3, 2, 1}, {5, 4, 3, 2, 1, 0}}),
    [](const ::testing::TestParamInfo<RankRow>& info) { return std::string(info.param.name); });

struct DirectionRow {
  const char* name;
  int p0, p1, n;
  int direction;
};
void PrintTo(const DirectionRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdPairingDirectionTest : public ::testing::TestWithParam<DirectionRow> {};

TEST_P(KyrSubdPairingDirectionTest, SenseOfThePairs) {
  const DirectionRow& row = GetParam();
  EXPECT_EQ(KyrSubd3DConnector::PairingDirection(row.p0, row.p1, row.n), row.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Unpaired, KyrSubdPairingDirectionTest,
    ::testing::Values(DirectionRow{"SingleUnpairedBarGoesBackwards", 2, -1, 4, -1},
                      DirectionRow{"UnpairedBarOnNoFace", -1, 1, 4, -1},
                      DirectionRow{"FirstAndLastRankGoForwards", 0, 3, 4, 1},
                      DirectionRow{"LastAndFirstRankGoBackwards", 3, 0, 4, -1},
                      DirectionRow{"LaterFirstGoesForwards", 2, 1, 4, 1},
                      DirectionRow{"EarlierFirstGoesBackwards", 1, 2, 4, -1}),
    [](const ::testing::TestParamInfo<DirectionRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace

// Without a connectors array nothing is done; a father whose twins hold no bar finds no common
// edge.
TEST(KyrSubd3DConnectorAroundEdgeTest, Resolve_RefusesWithoutListOrCommonEdge) {
  KyrSubd3DConnector father;
  auto* twin = new KyrSubd3DConnector();
  father.AddDelayedTwin(twin);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { father.ResolveDelayedTwinsAroundEdge(nullptr); }),
            0x2000du);
  KyrSubdArray3DConnectorP list;
  list.Add(twin);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { father.ResolveDelayedTwinsAroundEdge(&list); }),
            0x2000du);
  EXPECT_EQ(father.GetNbDelayedTwins(), 1) << "nothing is removed before the edge is known";
  father.RemoveDelayedTwin(twin);
  delete twin;
}
