// Orientation propagation over hand-made records of cells, links and lower cells: how cells
// are oriented across the lower cells they share, which lower cells are crossed, how conflicts
// are counted and in which order the reached cells come out.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "KyrOrxOutput.h"
#include "KyrTestModel.h"
#include "KyrVqA_Cell.h"
#include "KyrVqA_Debug.h"
#include "KyrVqA_Link.h"
#include "KyrVqA_Lower.h"
#include "KyrVqA_LowerTable.h"
#include "PropagateOrientations.h"

namespace {

// The use of lower cell `lower` (its tag) by cell `cell` with relative orientation `relative`.
struct Use {
  int cell;
  int lower;
  int relative;
};

// Records of `n` cells with the links of `uses`, each appended to its cell's ring and to its
// lower cell's ring in the order given, as the scanner makes them.
class Records {
 public:
  Records(int n, const std::vector<Use>& uses, const std::vector<short>& orientations = {})
      : cells(n) {
    for (int i = 0; i < n && i < static_cast<int>(orientations.size()); ++i)
      cells[i].orientation = orientations[i];
    for (const Use& use : uses) {
      links.emplace_back(new KyrVqA_Link(use.cell, use.lower, use.relative));
      KyrVqA_Link* link = links.back().get();
      KyrVqA_Lower* lower = lowers.FindOrInsert(use.lower, nullptr);
      ++lower->useCount;
      Append(cells[use.cell].firstLink, link, &KyrVqA_Link::nextOfCell);
      Append(lower->firstLink, link, &KyrVqA_Link::nextOnLower);
    }
  }

  int Run(int start, short dimension, int& errors, KyrVqA_Debug* debug = nullptr) {
    order.assign(cells.size(), -1);
    return PropagateOrientations(start, dimension, static_cast<int>(cells.size()), cells.data(),
                                 lowers, debug, order.data(), errors);
  }

  std::vector<short> Orientations() const {
    std::vector<short> result;
    for (const KyrVqA_Cell& cell : cells) result.push_back(cell.orientation);
    return result;
  }
  // The tags of the lower cells whose links stayed without partner, each once, in use order.
  std::vector<int> UnmatchedLowers() const {
    std::vector<int> result;
    for (const auto& link : links)
      if (!link->partner && (result.empty() || result.back() != link->lowerTag))
        result.push_back(link->lowerTag);
    return result;
  }

  std::vector<KyrVqA_Cell> cells;
  KyrVqA_LowerTable lowers;
  std::vector<std::unique_ptr<KyrVqA_Link>> links;
  std::vector<int> order;

 private:
  static void Append(KyrVqA_Link*& first, KyrVqA_Link* link, KyrVqA_Link* KyrVqA_Link::*next) {
    if (!first) {
      first = link;
    } else {
      KyrVqA_Link* last = first;
      while (last->*next != first) last = last->*next;
      last->*next = link;
    }
    link->*next = first;
  }
};

// Faces (dimension 2) across edges, given by their uses of the edges.
struct FaceCase {
  const char* name;
  int n;
  std::vector<Use> uses;
  std::vector<short> given;  // wanted orientations (2 free); empty: all free
  int start;
  int reached;
  std::vector<short> orientations;
  int errors;
  std::vector<int> unmatched;  // lower tags whose links stay unmatched
};
void PrintTo(const FaceCase& row, std::ostream* os) { *os << row.name; }

class PropagateFacesTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(PropagateFacesTest, Propagation_OrientsReachesAndCounts) {
  const FaceCase& row = GetParam();
  Records records(row.n, row.uses, row.given);
  int errors = 0;
  EXPECT_EQ(records.Run(row.start, 2, errors), row.reached);
  EXPECT_EQ(records.Orientations(), row.orientations);
  EXPECT_EQ(errors, row.errors);
  EXPECT_EQ(records.UnmatchedLowers(), row.unmatched);
  for (int i = 0; i < row.reached; ++i) EXPECT_EQ(records.cells[records.order[i]].state, 1);
}

// Edges are tags 10 and up. In the ring of four faces, A-B, B-C and C-D are used in opposite
// directions, D-A in the same direction by both: no orientation satisfies all four.
INSTANTIATE_TEST_SUITE_P(
    PropagateOrientations, PropagateFacesTest,
    ::testing::Values(
        FaceCase{
            "OppositeUses_SameOrientation", 2, {{0, 10, 1}, {1, 10, -1}}, {}, 0, 2, {1, 1}, 0, {}},
        FaceCase{
            "SameUses_OppositeOrientation", 2, {{0, 10, 1}, {1, 10, 1}}, {}, 0, 2, {1, -1}, 0, {}},
        FaceCase{"StartFixedAtMinusOne_KeepsIt",
                 2,
                 {{0, 10, 1}, {1, 10, -1}},
                 {-1, 2},
                 0,
                 2,
                 {-1, -1},
                 0,
                 {}},
        FaceCase{"FixedNeighbourDisagreeing_ConflictFromOneSide",
                 2,
                 {{0, 10, 1}, {1, 10, -1}},
                 {1, -1},
                 0,
                 1,
                 {1, -1},
                 1,
                 {10}},
        FaceCase{"ThreeFacesOnOneEdge_NeverCrossed",
                 3,
                 {{0, 10, 1}, {1, 10, -1}, {2, 10, 1}},
                 {},
                 0,
                 1,
                 {1, 2, 2},
                 0,
                 {10}},
        FaceCase{
            "ThreeFacesOnOneEdge_ReachedThroughOthers",
            3,
            {{0, 10, 1}, {1, 10, -1}, {2, 10, 1}, {0, 11, 1}, {1, 11, -1}, {1, 12, 1}, {2, 12, 1}},
            {},
            0,
            3,
            {1, 1, -1},
            0,
            {10}},
        FaceCase{"RingOfFourWithContradiction_AllReachedTwoErrors",
                 4,
                 {{0, 10, 1},
                  {1, 10, -1},
                  {1, 11, 1},
                  {2, 11, -1},
                  {2, 12, 1},
                  {3, 12, -1},
                  {3, 13, 1},
                  {0, 13, 1}},
                 {},
                 0,
                 4,
                 {1, 1, 1, -1},
                 2,
                 {12}}),
    [](const auto& info) { return std::string(info.param.name); });

// A cell already grouped (state 2) is left alone: not oriented, not matched.
TEST(PropagateOrientations, GroupedCell_NotReachedAgain) {
  Records records(2, {{0, 10, 1}, {1, 10, -1}});
  records.cells[1].state = 2;
  int errors = 0;
  EXPECT_EQ(records.Run(0, 2, errors), 1);
  EXPECT_EQ(records.cells[1].orientation, 2);
  EXPECT_EQ(records.links[0]->partner, nullptr);
}

// Chains of edges (dimension 1) across their vertices: edge i runs from vertex `from` to vertex
// `to` (start +1, end -1).
struct ChainCase {
  const char* name;
  std::vector<std::pair<int, int>> edges;
  int start;
  std::vector<int> order;
  std::vector<short> orientations;
};
void PrintTo(const ChainCase& row, std::ostream* os) { *os << row.name; }

class PropagateChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(PropagateChainTest, Arrangement_GivesTheChainOrder) {
  const ChainCase& row = GetParam();
  std::vector<Use> uses;
  for (int i = 0; i < static_cast<int>(row.edges.size()); ++i) {
    uses.push_back({i, row.edges[i].first, 1});
    uses.push_back({i, row.edges[i].second, -1});
  }
  Records records(static_cast<int>(row.edges.size()), uses);
  int errors = 0;
  ASSERT_EQ(records.Run(row.start, 1, errors), static_cast<int>(row.order.size()));
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(std::vector<int>(records.order.begin(), records.order.begin() + row.order.size()),
            row.order);
  EXPECT_EQ(records.Orientations(), row.orientations);
}

INSTANTIATE_TEST_SUITE_P(
    PropagateOrientations, PropagateChainTest,
    ::testing::Values(
        ChainCase{"OpenChainFromTheMiddle_BackPartFirst",
                  {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}},
                  2,
                  {0, 1, 2, 3, 4},
                  {1, 1, 1, 1, 1}},
        ChainCase{"OpenChainFromTheFirstEdge_FrontOnly",
                  {{0, 1}, {1, 2}, {2, 3}},
                  0,
                  {0, 1, 2},
                  {1, 1, 1}},
        ChainCase{
            "OpenChainFromTheLastEdge_AllBack", {{0, 1}, {1, 2}, {2, 3}}, 2, {0, 1, 2}, {1, 1, 1}},
        ChainCase{"ReversedEdgesFromTheMiddle_Turned",
                  {{1, 0}, {1, 2}, {3, 2}, {3, 4}},
                  1,
                  {0, 1, 2, 3},
                  {-1, 1, -1, 1}},
        ChainCase{"ClosedRingFromTheMiddle_FrontPartFirst",
                  {{0, 1}, {1, 2}, {2, 3}, {3, 0}},
                  1,
                  {1, 2, 3, 0},
                  {1, 1, 1, 1}},
        ChainCase{"ClosedRingOfSixFromTheMiddle_FrontPartFirst",
                  {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}},
                  3,
                  {3, 4, 5, 0, 1, 2},
                  {1, 1, 1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Faces keep the order of discovery, forward part first, even when no chain closes.
TEST(PropagateOrientations, FacesWithBackPart_FrontPartFirst) {
  // Face 1 is reached from face 0 going back (p = 1), face 2 going front (p = -1).
  Records records(3, {{0, 10, 1}, {1, 10, -1}, {0, 11, -1}, {2, 11, 1}});
  int errors = 0;
  ASSERT_EQ(records.Run(0, 2, errors), 3);
  EXPECT_EQ(std::vector<int>(records.order.begin(), records.order.end()),
            (std::vector<int>{0, 2, 1}));
}

TEST(PropagateOrientations, MissingLowerRecord_MinusOne) {
  Records records(2, {{0, 10, 1}, {1, 10, -1}});
  records.links[0]->lowerTag = 99;
  int errors = 0;
  EXPECT_EQ(records.Run(0, 2, errors), -1);
}

TEST(PropagateOrientations, BadStart_MinusOne) {
  Records records(1, {});
  int errors = 0;
  EXPECT_EQ(records.Run(3, 2, errors), -1);
  EXPECT_EQ(records.Run(-1, 2, errors), -1);
}

TEST(PropagateOrientations, CellWithoutLinks_ReachesItself) {
  Records records(2, {});
  int errors = 0;
  EXPECT_EQ(records.Run(1, 2, errors), 1);
  EXPECT_EQ(records.order[0], 1);
  EXPECT_EQ(records.cells[1].orientation, 1);
}

TEST(PropagateOrientations, ImpossibleOrientation_InvalidModelling) {
  Records records(2, {{0, 10, 1}, {1, 10, -1}});
  records.links[1]->orientation = 2;
  int errors = 0;
  EXPECT_EQ(KyrTestModel::CodeOf([&] { records.Run(0, 2, errors); }), 0x20009);
}

// With the display on, the first conflict is shown and stops the propagation.
TEST(PropagateOrientations, ConflictOnTheDisplay_Throws0x20007) {
  Records records(4, {{0, 10, 1},
                      {1, 10, -1},
                      {1, 11, 1},
                      {2, 11, -1},
                      {2, 12, 1},
                      {3, 12, -1},
                      {3, 13, 1},
                      {0, 13, 1}});
  KyrOrxOutput out;
  KyrVqA_Debug debug(out, true);
  int errors = 0;
  EXPECT_EQ(KyrTestModel::CodeOf([&] { records.Run(0, 2, errors, &debug); }), 0x20007);
  EXPECT_EQ(errors, 1);
  EXPECT_GT(debug.GetDisplayCount(), 0);
}

// Without the display and without the dump switch, a handle receives nothing.
TEST(PropagateOrientations, ConflictWithQuietHandle_CountedOnly) {
  Records records(2, {{0, 10, 1}, {1, 10, 1}}, {1, 1});
  KyrOrxOutput out;
  KyrVqA_Debug debug(out);
  int errors = 0;
  EXPECT_EQ(records.Run(0, 2, errors, &debug), 1);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(debug.GetDumps().empty());
  EXPECT_TRUE(out.GetText().empty());
}

}  // namespace
