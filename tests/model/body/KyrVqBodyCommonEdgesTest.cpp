// The edges that two face lists of a closed unit cube have in common: the older algorithm with
// its orientations and chains, the generic-naming entry, and the selection step of the newer
// algorithm.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "model/KyrTestCubeShell.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {
// The tests hand two lists of cube faces to a common-edge routine and compare the edges,
// orientations and chain sizes it returns with what the faces themselves say. Before each test the
// fixture builds the cube and closes its faces in a shell; small helpers then turn face indices
// into the interface cells the routines take, and look up the expected edge and its sense in a
// loop. Edges come back as one flat list that the sizes cut into chains, so sizes of {4} mean one
// chain over edges 1 to 4. The older algorithm comes first, then the entry with its refusals, then
// the newer algorithm and its selection step alone.
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// The collection counts from 1, so the loop includes Size() itself; an empty collection gives an
// empty vector.
std::vector<int> AsVector(const KyrRawCollKyrLONG32& values) {
  std::vector<int> out;
  for (int i = 1; i <= values.Size(); ++i) out.push_back(values[i]);
  return out;
}

// Faces of the cube: 0 z=0, 1 z=1, 2 y=0, 3 y=1, 4 x=0, 5 x=1.
class KyrVqBodyCommonEdgesTest : public ::testing::Test {
 protected:
  // The hooks are reset before the cube is built, so a later Count() covers the building as well
  // as the calls of the current test.
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeUnitCube();
    // The faces, oriented outwards, close a shell of the body.
    KyrTestCloseInShell(brep_, cube_);
  }
  // Order and repeats are kept: {2, 0, 2} gives three cells. The tests on list order and on a face
  // given twice depend on this.
  KyrListPtrKyrCell Faces(const std::vector<int>& indices) const {
    KyrListPtrKyrCell cells;
    for (int f : indices) cells.Append(Itf(cube_[f]));
    return cells;
  }
  /// The edge shared by faces `a` and `b` of the cube.
  KyrCell* Shared(int a, int b) {
    KyrListPtrKyrCell common;
    cube_[a]->GetCommonBorderCellsImpl(cube_[b], 1, common, 1);
    // ASSERT cannot be used in a function that returns a value, so a wrong count is recorded here
    // and the next line falls back to null when nothing is shared.
    EXPECT_EQ(common.Size(), 1);
    return common.Size() ? common[1] : nullptr;
  }
  /// The orientation of `edge` in the outer loop of face `f`.
  short InLoop(int f, KyrCell* edge) {
    // 2 is no orientation: it is the value left when the edge is not in the loop, and the chain
    // test reads it as "this face does not bound the edge".
    short orientation = 2;
    KyrTestBrep::Loops(cube_[f])[0]->GetCellRank(edge, &orientation);
    return orientation;
  }

  // The factory must stay declared before the B-rep helper, which is constructed from it and
  // destroyed ahead of it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
};

TEST_F(KyrVqBodyCommonEdgesTest, Old_OneSharedEdge_OrientationAgainstTheFirstFace) {
  // {0, 2} and {2, 0} ask for the same edge with the lists swapped, and the expected sign is taken
  // from the first list's face both times. It is the loop's sense turned over: 1 in the loop of
  // `a` is expected as -1.
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, 2}, {2, 0}, {1, 5}, {3, 4}}) {
    const KyrListPtrKyrCell first = Faces({a}), second = Faces({b});
    KyrListPtrKyrCell edges;
    KyrRawCollKyrLONG32 orientations, sizes;
    brep_.Body()->OldCommonEdges(&first, &second, edges, orientations, sizes);
    KyrCell* edge = Shared(a, b);
    ASSERT_EQ(edges.Size(), 1) << a << b;
    EXPECT_EQ(edges[1], edge);
    EXPECT_EQ(AsVector(sizes), std::vector<int>{1});
    // The faces have orientation 1 in their shell.
    EXPECT_EQ(AsVector(orientations), std::vector<int>{InLoop(a, edge) == 1 ? -1 : 1}) << a << b;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBodyCommonEdgesTest, Old_ChainsStartAtAFreeEnd) {
  struct Row {
    const char* name;
    std::vector<int> first;
    std::vector<int> second;
    std::vector<int> sizes;
  };
  // The bottom shares one edge with each side face and none with the top. In {2, 4, 5} the edge of
  // face 2 lies between those of 4 and 5, so the chain runs 4-2-5 or back, and one begun at the
  // first listed face would start in its middle.
  const Row rows[] = {{"TwoEdgesAtACorner", {0}, {2, 4}, {2}},
                      {"ThreeEdgesOfTheBottom", {0}, {2, 4, 5}, {3}},
                      {"ClosedRingOfFour", {0}, {2, 3, 4, 5}, {4}},
                      {"Opposite", {0}, {1}, {}}};
  for (const Row& row : rows) {
    const KyrListPtrKyrCell first = Faces(row.first), second = Faces(row.second);
    KyrListPtrKyrCell edges;
    KyrRawCollKyrLONG32 orientations, sizes;
    brep_.Body()->OldCommonEdges(&first, &second, edges, orientations, sizes);
    EXPECT_EQ(AsVector(sizes), row.sizes) << row.name;
    ASSERT_EQ(edges.Size(), orientations.Size()) << row.name;
    for (int i = 1; i <= edges.Size(); ++i) {
      EXPECT_EQ(orientations[i], InLoop(row.first[0], edges[i]) == 1 ? -1 : 1) << row.name;
      // Exactly one face of the second list may hold the edge; the bottom is its other neighbour.
      int bounding = 0;
      for (int f : row.second) bounding += InLoop(f, edges[i]) != 2 ? 1 : 0;
      EXPECT_EQ(bounding, 1) << row.name << " edge " << i;
    }
    // No chain, a single edge and the ring of four are skipped: the first two have no second edge
    // to compare with, and a ring has no free end.
    if (row.sizes.empty() || row.sizes[0] < 2 || row.sizes[0] == 4) continue;
    // An open chain: its first edge's leading vertex is not on the second edge.
    KyrVqEdge* a = KyrOrxTopologyImpl::GetImplementVqCell(edges[1])->CastToEdge();
    KyrVqEdge* b = KyrOrxTopologyImpl::GetImplementVqCell(edges[2])->CastToEdge();
    KyrVqVertex *aStart = nullptr, *aEnd = nullptr, *bStart = nullptr, *bEnd = nullptr;
    a->GetVerticesImpl(&aStart, &aEnd);
    b->GetVerticesImpl(&bStart, &bEnd);
    // An edge with orientation -1 is run from its end to its start, so its leading vertex is the
    // end vertex. Finding that vertex on the second edge would mean the first edge is run
    // backwards.
    KyrVqVertex* leading = orientations[1] == 1 ? aStart : aEnd;
    EXPECT_NE(leading, bStart) << row.name;
    EXPECT_NE(leading, bEnd) << row.name;
  }
}

TEST_F(KyrVqBodyCommonEdgesTest, PublicCommonEdges_RunsTheOldAlgorithm) {
  const KyrListPtrKyrCell first = Faces({0}), second = Faces({2, 3, 4, 5});
  KyrRawCollKyrLONG32 orientations, sizes;
  const KyrListPtrKyrCell edges =
      brep_.BodyItf()->CommonEdges(&first, &second, orientations, sizes);
  // A direct call on the same lists is the reference. A ring has no free end to settle its start,
  // so agreement of the whole lists says more here than it would for an open chain.
  KyrListPtrKyrCell expected;
  KyrRawCollKyrLONG32 expectedOrientations, expectedSizes;
  brep_.Body()->OldCommonEdges(&first, &second, expected, expectedOrientations, expectedSizes);
  EXPECT_EQ(edges, expected);
  EXPECT_EQ(orientations, expectedOrientations);
  EXPECT_EQ(AsVector(sizes), std::vector<int>{4});
}

TEST_F(KyrVqBodyCommonEdgesTest, Entry_RefusalsAnswerFailure) {
  const KyrListPtrKyrCell first = Faces({0}), second = Faces({2});
  KyrListPtrKyrCell edges;
  KyrRawCollKyrLONG32 orientations, sizes;
  // The older algorithm takes no option.
  EXPECT_EQ(KyrTopGN_CommonEdges(brep_.BodyItf(), &first, &second, edges, orientations, sizes,
                                 KyrOrxVersionCommonEdges_Old, 1, nullptr),
            static_cast<long>(0x80004005));
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrTopGN_CommonEdges(nullptr, &first, &second, edges, orientations, sizes,
                                 KyrOrxVersionCommonEdges_Old, 0, nullptr),
            static_cast<long>(0x80004005));
  // The same lists and output objects succeed once the body is given and the option is 0, so the
  // two failures above came from those arguments and not from the faces.
  EXPECT_EQ(KyrTopGN_CommonEdges(brep_.BodyItf(), &first, &second, edges, orientations, sizes,
                                 KyrOrxVersionCommonEdges_Old, 0, nullptr),
            0);
  EXPECT_EQ(edges.Size(), 1);
}

TEST_F(KyrVqBodyCommonEdgesTest, New_EmptyList_EmptyOutputs) {
  const KyrListPtrKyrCell empty, second = Faces({2});
  KyrListPtrKyrCell edges;
  // The outputs start with a stale entry each, so the zero sizes below show that the call empties
  // them even when there is nothing to compute. The domain list starts empty and must stay so.
  edges.Append(Itf(cube_[0]));
  KyrRawCollKyrLONG32 orientations, sizes;
  orientations.Append(1);
  sizes.Append(1);
  KyrListPtrKyrDomain domains;
  brep_.Body()->NewCommonEdges(&empty, &second, edges, orientations, domains, sizes,
                               KyrOrxVersionCommonEdges_New, 0, nullptr);
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(orientations.Size(), 0);
  EXPECT_EQ(sizes.Size(), 0);
  EXPECT_EQ(domains.Size(), 0);
}

TEST_F(KyrVqBodyCommonEdgesTest, New_OneSharedEdge_OneChainWithItsDomain) {
  const KyrListPtrKyrCell first = Faces({0}), second = Faces({2});
  KyrListPtrKyrCell edges;
  KyrRawCollKyrLONG32 orientations, sizes;
  KyrListPtrKyrDomain domains;
  EXPECT_EQ(KyrTopGN_CommonEdges(brep_.BodyItf(), &first, &second, edges, orientations, domains,
                                 sizes, KyrOrxVersionCommonEdges_New, 0, nullptr),
            0);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], Shared(0, 2));
  EXPECT_EQ(AsVector(sizes), std::vector<int>{1});
  ASSERT_EQ(orientations.Size(), 1);
  // Either sense is accepted, as a lone edge has no neighbour to fix its direction; the ring test
  // ties the orientations to the run of the chain.
  EXPECT_TRUE(orientations[1] == 1 || orientations[1] == -1);
  EXPECT_EQ(domains.Size(), 1);
}

TEST_F(KyrVqBodyCommonEdgesTest, New_ClosedRing_StableStartAndOptionReverses) {
  const KyrListPtrKyrCell first = Faces({0}), second = Faces({2, 3, 4, 5});
  KyrListPtrKyrCell edges[2];
  KyrRawCollKyrLONG32 orientations[2], sizes[2];
  // The option also indexes the result arrays, so both runs stay available for the comparison
  // after the loop.
  for (unsigned char option : {0, 1}) {
    KyrListPtrKyrDomain domains;
    brep_.Body()->NewCommonEdges(&first, &second, edges[option], orientations[option], domains,
                                 sizes[option], KyrOrxVersionCommonEdges_New, option, nullptr);
    EXPECT_EQ(AsVector(sizes[option]), std::vector<int>{4});
    ASSERT_EQ(edges[option].Size(), 4);
    // The ring runs on: each edge ends where the next one starts.
    for (int i = 1; i <= 4; ++i) {
      // Wraps round the ring: for i = 4, j is 1, so the last edge must end where the first one
      // starts.
      const int j = i % 4 + 1;
      auto endOf = [&](int k, bool start) {
        KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqCell(edges[option][k])->CastToEdge();
        KyrVqVertex *s = nullptr, *t = nullptr;
        e->GetVerticesImpl(&s, &t);
        // Orientation 1 gives s for the start and t for the end; orientation -1 swaps them, since
        // (false) == true is false and the start becomes t.
        return (orientations[option][k] == 1) == start ? s : t;
      };
      EXPECT_EQ(endOf(i, false), endOf(j, true)) << int(option) << " " << i;
    }
  }
  // The other option gives the same ring the other way round, each orientation negated.
  std::set<KyrCell*> a(edges[0].begin(), edges[0].end()), b(edges[1].begin(), edges[1].end());
  EXPECT_EQ(a, b);
  for (int i = 1; i <= 4; ++i) {
    // The two runs list the edges in different orders, so each edge is looked up by identity. The
    // position counts from 1 and must be positive before it is used as an index.
    const int at = edges[1].Locate(edges[0][i]);
    ASSERT_GT(at, 0);
    EXPECT_EQ(orientations[1][at], -orientations[0][i]);
  }
  // The first list holds one face, so every edge of the ring lies on its first face: the
  // second list's order decides, and the ring starts at the edge of its first face, whichever
  // it is, with the same edges and orientations otherwise.
  for (const std::vector<int>& order : std::vector<std::vector<int>>{
           {2, 3, 4, 5}, {5, 3, 2, 4}, {3, 5, 4, 2}, {4, 2, 5, 3}}) {
    const KyrListPtrKyrCell shuffled = Faces(order);
    for (unsigned char option : {0, 1}) {
      KyrListPtrKyrCell again;
      KyrRawCollKyrLONG32 againOrientations, againSizes;
      KyrListPtrKyrDomain domains;
      brep_.Body()->NewCommonEdges(&first, &shuffled, again, againOrientations, domains,
                                   againSizes, KyrOrxVersionCommonEdges_New, option, nullptr);
      ASSERT_EQ(again.Size(), 4) << order[0];
      // For the order {5, 3, 2, 4} the ring must start at the edge between faces 0 and 5, under
      // both options.
      EXPECT_EQ(again[1], Shared(0, order[0])) << order[0] << " " << int(option);
      for (int i = 1; i <= 4; ++i) {
        const int at = edges[option].Locate(again[i]);
        ASSERT_GT(at, 0);
        // Compared by edge with the earlier run of the same option, because the shuffled list
        // moves the starting position but must not change any sense.
        EXPECT_EQ(againOrientations[i], orientations[option][at]) << order[0];
      }
    }
  }
}

TEST_F(KyrVqBodyCommonEdgesTest, Select_EdgesBoundingBothLists) {
  struct Row {
    const char* name;
    std::vector<int> first;
    std::vector<int> second;
    std::vector<std::pair<int, int>> expected;  // each edge as the pair of faces it joins
  };
  // In the last row edge 0-2 is inside the first list and free in the second, and edge 2-1 is the
  // reverse, so both stay. Edges 2-4 and 2-5 are free in both lists and drop out.
  const Row rows[] = {
      {"OneEdge", {0}, {2}, {{0, 2}}},
      {"CornerOfTwo", {0}, {2, 4}, {{0, 2}, {0, 4}}},
      {"Nothing", {0}, {1}, {}},
      // The front face is in both lists: its edges free in both lists (the two vertical ones)
      // are taken out.
      {"SharedFace", {0, 2}, {2, 1}, {{0, 2}, {2, 1}}}};
  for (const Row& row : rows) {
    KyrListPtrKyrCell edges;
    KyrVqConnectedCells::CommonEdges_Select(brep_.Body(), Faces(row.first), Faces(row.second), 2,
                                            0, edges);
    std::set<KyrCell*> expected;
    for (const auto& [a, b] : row.expected) expected.insert(Shared(a, b));
    EXPECT_EQ(std::set<KyrCell*>(edges.begin(), edges.end()), expected) << row.name;
    // The sets ignore order and repeats; the size check makes an edge selected twice fail.
    EXPECT_EQ(edges.Size(), static_cast<int>(expected.size())) << row.name;
  }
}

TEST_F(KyrVqBodyCommonEdgesTest, Select_AFaceInBothLists_IsToldOncePerOccurrence) {
  struct Row {
    const char* name;
    std::vector<int> first;
    std::vector<int> second;
    int lines;
  };
  // The last row has face 2 twice in the first list and once in the second, and expects two lines:
  // the message follows the occurrences in the first list.
  const std::vector<Row> rows = {{"NoSharedFace", {0}, {2, 1}, 0},
                                 {"OneSharedFace", {0, 2}, {2, 1}, 1},
                                 {"SharedFaceTwiceInTheFirst", {2, 0, 2}, {2}, 2}};
  const std::string line = " <** KyrVqBody::NewCommonEdges() ** Twice same Face in input List\n";
  for (const Row& row : rows) {
    KyrListPtrKyrCell edges;
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrVqConnectedCells::CommonEdges_Select(brep_.Body(), Faces(row.first), Faces(row.second), 2,
                                            0, edges);
    // The text is copied before the redirection is switched off. Comparing it whole also catches
    // any other output made during the selection.
    const std::string said = KyrOrxOutput::GetNox().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    std::string expected;
    for (int i = 0; i < row.lines; ++i) expected += line;
    EXPECT_EQ(said, expected) << row.name;
  }
}

TEST_F(KyrVqBodyCommonEdgesTest, Select_FaceOfAnotherBody_RefusedByTheOwnershipTest) {
  // The second cube comes from the same factory and has the same shape, so its face 0 differs from
  // the fixture's only in the body that owns it.
  KyrTestBrep other(factory_);
  const std::array<KyrVqFace*, 6> otherCube = other.MakeUnitCube();
  KyrListPtrKyrCell foreign;
  foreign.Append(Itf(otherCube[0]));
  KyrListPtrKyrCell edges;
  EXPECT_THROW(
      KyrVqConnectedCells::CommonEdges_Select(brep_.Body(), Faces({0}), foreign, 2, 0, edges),
      KyrInputError);
}
}  // namespace
