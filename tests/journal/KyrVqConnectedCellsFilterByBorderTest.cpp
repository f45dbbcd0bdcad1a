// Filtering sets of edges of the closed unit cube by a set of faces, and the edges a set of
// faces shares with other sets of faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// The tests own the sets that the grouping and filtering calls append to a list, so each set is
// deleted here. Emptying the list afterwards leaves no dangling pointers, which matters where a
// test passes the same list to a second call.
void DeleteAll(KyrListPtrKyrConnectedCellsIterator& sets) {
  for (int i = 1; i <= sets.Size(); ++i) delete sets[i];
  sets.RemoveAll();
}

using Corners = std::vector<std::vector<double>>;

// Faces of the cube: 0 z=0, 1 z=1, 2 y=0, 3 y=1, 4 x=0, 5 x=1.
class KyrVqConnectedCellsFilterByBorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Restarting the count here lets a test or TearDown compare it with zero without seeing what
    // an earlier test added.
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
  }
  KyrBody* BodyItf() const { return static_cast<KyrBody*>(brep_.Body()->GetInterface()); }
  /// One connected set of the edges along the corners given, in order.
  KyrConnectedCellsIterator* Chain(const Corners& corners) {
    KyrListPtrKyrCell edges;
    // Each neighbouring pair of corners gives one edge, so n corners give n - 1 edges. A closed
    // loop has to repeat its first corner: the five corners of kBottomLoop give four edges.
    // Writing the bound as i + 1 also keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < corners.size(); ++i)
      edges.Append(
          Itf(brep_.Edge(KyrMathPoint(corners[i][0], corners[i][1], corners[i][2]),
                         KyrMathPoint(corners[i + 1][0], corners[i + 1][1], corners[i + 1][2]))));
    KyrListPtrKyrConnectedCellsIterator sets;
    KyrVqConnectedCells::GroupCells(edges, BodyItf(), sets, nullptr, 1, nullptr);
    EXPECT_EQ(sets.Size(), 1);
    // Only the first set is handed to the caller, so when the expectation above fails on several
    // sets the others are deleted here.
    for (int i = 2; i <= sets.Size(); ++i) delete sets[i];
    return sets.Size() ? sets[1] : nullptr;
  }
  // The faces given must be connected through shared edges, since a single set is expected. The
  // caller deletes the result, which is returned as KyrVqConnectedCells because FilterByBorder and
  // CommonCells are called on that type.
  KyrVqConnectedCells* FaceSet(const std::vector<int>& faces) {
    KyrListPtrKyrCell cells;
    for (int f : faces) cells.Append(Itf(solid_.faces[f]));
    KyrListPtrKyrConnectedCellsIterator sets;
    KyrVqConnectedCells::GroupCells(cells, BodyItf(), sets, nullptr, 1, nullptr);
    EXPECT_EQ(sets.Size(), 1);
    return static_cast<KyrVqConnectedCells*>(sets[1]);
  }

  // The factory is declared before the brep because brep_ is constructed from it, and members are
  // built in declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

// The faces are grouped into the one border set, while each chain becomes a set of edges of its
// own in the list to be filtered.
struct FilterRow {
  const char* name;
  std::vector<int> faces;
  std::vector<Corners> chains;
  /// The sizes of the filtered sets, in order.
  std::vector<int> sizes;
};

void PrintTo(const FilterRow& row, std::ostream* os) { *os << row.name; }

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class KyrVqConnectedCellsFilterByBorderRowsTest : public KyrVqConnectedCellsFilterByBorderTest,
                                                  public ::testing::WithParamInterface<FilterRow> {
};

TEST_P(KyrVqConnectedCellsFilterByBorderRowsTest, Chains_KeepTheirEdgesInTheFaces) {
  const FilterRow& row = GetParam();
  KyrVqConnectedCells* border = FaceSet(row.faces);
  KyrListPtrKyrConnectedCellsIterator chains;
  for (const Corners& corners : row.chains) chains.Append(Chain(corners));
  KyrListPtrKyrConnectedCellsIterator filtered;
  // The null entry stands for old content of the output list. FilterByBorder has to drop it,
  // otherwise the loop below stops on it, even in the row that expects no set.
  filtered.Append(nullptr);
  border->FilterByBorder(chains, filtered);
  std::vector<int> sizes;
  for (int i = 1; i <= filtered.Size(); ++i) {
    ASSERT_NE(filtered[i], nullptr);
    sizes.push_back(filtered[i]->Size());
    EXPECT_EQ(filtered[i]->GetDimension(), 1);
  }
  // The sizes are compared unsorted, so the filtered sets must also follow the order of the chains
  // they come from.
  EXPECT_EQ(sizes, row.sizes);
  DeleteAll(filtered);
  DeleteAll(chains);
  delete border;
}

const Corners kBottomLoop = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
// With faces 0 and 2 only the first edge (z = 0) and the last edge (y = 0) of this loop are kept.
// They are at opposite ends of the chain but meet at corner (1, 0, 0), so they must come out as
// one set of two.
const Corners kRightLoop = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}};
// Along the bottom, up, across the top and back down: only its first and last edges lie on the
// bottom.
const Corners kOverTheRight = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}};
// This edge lies on faces 1 and 2, so face 0 alone keeps nothing of it, while faces 0 and 2
// together keep it.
const Corners kTopFront = {{0, 0, 1}, {1, 0, 1}};

// In PartApart_TwoSets the two kept edges, at y = 0 and y = 1 of the bottom, share no corner and
// give sizes 1 and 1. In EachChainInTurn the front edge gives 1, the bottom loop 4 and the right
// loop 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqConnectedCellsFilterByBorderRowsTest,
    ::testing::Values(
        FilterRow{"WholeLoopOnTheFace_OneSet", {0}, {kBottomLoop}, {4}},
        FilterRow{"PartConnected_Regrouped", {0, 2}, {kRightLoop}, {2}},
        FilterRow{"PartApart_TwoSets", {0}, {kOverTheRight}, {1, 1}},
        FilterRow{"NothingOnTheFaces_NoSet", {0}, {kTopFront}, {}},
        FilterRow{"EachChainInTurn", {0, 2}, {kTopFront, kBottomLoop, kRightLoop}, {1, 4, 2}}),
    [](const ::testing::TestParamInfo<FilterRow>& info) { return std::string(info.param.name); });

// All four edges lie on face 0, so the result must match the input position by position. A result
// with the same edges in another order or direction would pass the size checks of the rows and
// fail here.
TEST_F(KyrVqConnectedCellsFilterByBorderTest, WholeSet_KeepsItsOrderAndOrientations) {
  KyrVqConnectedCells* border = FaceSet({0});
  KyrListPtrKyrConnectedCellsIterator chains;
  chains.Append(Chain(kBottomLoop));
  KyrListPtrKyrConnectedCellsIterator filtered;
  border->FilterByBorder(chains, filtered);
  ASSERT_EQ(filtered.Size(), 1);
  for (int i = 1; i <= chains[1]->Size(); ++i) {
    EXPECT_EQ((*filtered[1])[i], (*chains[1])[i]) << i;
    EXPECT_EQ(filtered[1]->Orientation(i), chains[1]->Orientation(i)) << i;
  }
  DeleteAll(filtered);
  DeleteAll(chains);
  delete border;
}

TEST_F(KyrVqConnectedCellsFilterByBorderTest, NotFacesOrNotEdges_StopsTheFilter) {
  KyrVqConnectedCells* border = FaceSet({0});
  KyrConnectedCellsIterator* edges = Chain(kBottomLoop);
  KyrListPtrKyrConnectedCellsIterator sets;
  sets.Append(edges);
  sets.Append(border);
  // The same chain stands again behind the face set. If the walk went on past the face set, this
  // entry would add a second filtered set.
  sets.Append(edges);
  KyrListPtrKyrConnectedCellsIterator filtered;
  border->FilterByBorder(sets, filtered);
  // The face set stops the walk: the sets made before it stay.
  EXPECT_EQ(filtered.Size(), 1);
  DeleteAll(filtered);
  // A set of edges filters nothing.
  static_cast<KyrVqConnectedCells*>(edges)->FilterByBorder(sets, filtered);
  EXPECT_EQ(filtered.Size(), 0);
  // The list holds this pointer twice and the border once, so the objects are deleted by name;
  // DeleteAll on the list would delete the chain twice.
  delete edges;
  delete border;
}
// The edges a set of faces shares with other sets of faces.
class KyrVqConnectedCellsCommonCellsTest : public KyrVqConnectedCellsFilterByBorderTest {
 protected:
  // The record of owed members is cleared before the cube is built, so that the check in TearDown
  // also covers the building.
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrVqConnectedCellsFilterByBorderTest::SetUp();
  }
  void TearDown() override {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The rows name the edge at y = 1, z = 0 with its corners in both orders, so the lookup must not
  // depend on the direction.
  KyrCell* EdgeAlong(const std::vector<double>& a, const std::vector<double>& b) {
    return Itf(brep_.Edge(KyrMathPoint(a[0], a[1], a[2]), KyrMathPoint(b[0], b[1], b[2])));
  }
};

struct CommonRow {
  const char* name;
  std::vector<int> faces;
  std::vector<std::vector<int>> others;
  /// The edges expected, each by its two corners, whatever set holds them.
  std::vector<Corners> edges;
  /// The sizes of the sets made, smallest first.
  std::vector<int> sizes;
};

void PrintTo(const CommonRow& row, std::ostream* os) { *os << row.name; }

class KyrVqConnectedCellsCommonCellsRowsTest : public KyrVqConnectedCellsCommonCellsTest,
                                               public ::testing::WithParamInterface<CommonRow> {};

TEST_P(KyrVqConnectedCellsCommonCellsRowsTest, SharedEdges_GroupedIntoConnectedSets) {
  const CommonRow& row = GetParam();
  KyrVqConnectedCells* faces = FaceSet(row.faces);
  KyrListPtrKyrConnectedCellsIterator others;
  for (const std::vector<int>& other : row.others) others.Append(FaceSet(other));
  KyrListPtrKyrConnectedCellsIterator common;
  // As in the filter rows, an old entry checks that the output list is emptied first.
  common.Append(nullptr);
  faces->CommonCells(others, common);
  std::vector<int> sizes;
  std::vector<KyrCell*> found;
  for (int i = 1; i <= common.Size(); ++i) {
    ASSERT_NE(common[i], nullptr);
    EXPECT_EQ(common[i]->GetDimension(), 1);
    sizes.push_back(common[i]->Size());
    for (int k = 1; k <= common[i]->Size(); ++k) found.push_back((*common[i])[k]);
  }
  // The order in which CommonCells makes its sets is left open, so the sizes are sorted before the
  // comparison.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, row.sizes);
  std::vector<KyrCell*> expected;
  for (const Corners& edge : row.edges) expected.push_back(EdgeAlong(edge[0], edge[1]));
  // Both lists are sorted by pointer, which ignores the set an edge came from and its place there.
  // Duplicates survive the sort, so an edge reported twice still fails.
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  DeleteAll(common);
  DeleteAll(others);
  delete faces;
}

// In TwoFacesTwoOthers_EdgesApart, z = 0 meets only x = 0 and x = 1 meets only z = 1, and those
// two edges share no corner, hence two sets of one. In TwoFacesOneNeighbour the edge between faces
// 0 and 5 is not expected, because it does not lie on face 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqConnectedCellsCommonCellsRowsTest,
    ::testing::Values(
        CommonRow{"OneNeighbour_TheirEdge", {0}, {{2}}, {{{0, 0, 0}, {1, 0, 0}}}, {1}},
        CommonRow{"TwoNeighboursInOneSet_OneChain",
                  {0},
                  {{2, 5}},
                  {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}},
                  {2}},
        CommonRow{"OppositeNeighbours_TwoSets",
                  {0},
                  {{2}, {3}},
                  {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}},
                  {1, 1}},
        CommonRow{"TwoFacesOneNeighbour_OneChainAcrossThem",
                  {0, 5},
                  {{2}},
                  {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0, 1}}},
                  {2}},
        CommonRow{"TwoFacesTwoOthers_EdgesApart",
                  {0, 5},
                  {{1}, {4}},
                  {{{1, 0, 1}, {1, 1, 1}}, {{0, 0, 0}, {0, 1, 0}}},
                  {1, 1}},
        CommonRow{"AllSides_TheWholeLoop",
                  {0},
                  {{2, 3, 4, 5}},
                  {{{0, 0, 0}, {1, 0, 0}},
                   {{1, 0, 0}, {1, 1, 0}},
                   {{1, 1, 0}, {0, 1, 0}},
                   {{0, 1, 0}, {0, 0, 0}}},
                  {4}},
        CommonRow{"ItselfGiven_EveryEdgeOfTheFace",
                  {0},
                  {{0}},
                  {{{0, 0, 0}, {1, 0, 0}},
                   {{1, 0, 0}, {1, 1, 0}},
                   {{1, 1, 0}, {0, 1, 0}},
                   {{0, 1, 0}, {0, 0, 0}}},
                  {4}},
        CommonRow{"OppositeFace_Nothing", {0}, {{1}}, {}, {}},
        CommonRow{"NoSetGiven_Nothing", {0}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<CommonRow>& info) { return std::string(info.param.name); });

TEST_F(KyrVqConnectedCellsCommonCellsTest, NotFaces_NothingDone) {
  KyrVqConnectedCells* faces = FaceSet({0});
  KyrVqConnectedCells* front = FaceSet({2});
  KyrConnectedCellsIterator* edges = Chain(kBottomLoop);
  KyrListPtrKyrConnectedCellsIterator common;
  common.Append(nullptr);
  // A given set of edges: nothing, even for the face sets before it.
  KyrListPtrKyrConnectedCellsIterator sets;
  sets.Append(front);
  // The front face alone would give one common edge. With the edge set behind it the result must
  // be empty, unlike FilterByBorder, which keeps the sets made before the entry that stops it.
  sets.Append(edges);
  faces->CommonCells(sets, common);
  EXPECT_EQ(common.Size(), 0);
  // This set holds edges: nothing.
  KyrListPtrKyrConnectedCellsIterator onlyFaces;
  onlyFaces.Append(front);
  // The list is empty after the first call, so a new entry is needed to see the second call clear
  // it as well.
  common.Append(nullptr);
  static_cast<KyrVqConnectedCells*>(edges)->CommonCells(onlyFaces, common);
  EXPECT_EQ(common.Size(), 0);
  delete edges;
  delete front;
  delete faces;
}

}  // namespace
