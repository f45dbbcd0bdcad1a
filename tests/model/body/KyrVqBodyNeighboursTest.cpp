// The body's grouping of cells and the neighbours of connected sets of faces and edges, on the
// unit cube (and the cube with a fin face on one edge, which makes that edge non-manifold).

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "model/KyrTestCubeShell.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
// Runs the body's queries on cells of a unit cube: splitting a list into connected groups,
// collecting the neighbours around a connected set, selecting the boundary edges of faces, and
// finding the neighbour across one edge. Grouping and neighbour queries return one flat list plus
// a list of lengths, so lengths {3, 2} mean that cells 1 to 3 belong together and cells 4 to 5
// follow as the second run. The fixture builds a new cube and resets the count of null reports for
// each test, so a count read later belongs to that test. The model's lists count from 1, and small
// helpers turn them into standard containers for comparison.
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// Drops order and duplicates, so tests that care about repeated cells also compare the list's
// Size() or the size of the set.
std::set<KyrCell*> AsSet(const KyrListPtrKyrCell& cells) {
  return std::set<KyrCell*>(cells.begin(), cells.end());
}

// Keeps the order while moving from indices 1..Size() to a vector that counts from 0, because the
// order of the run lengths is part of what is tested.
std::vector<int> AsVector(const KyrRawCollKyrLONG32& values) {
  std::vector<int> out;
  for (int i = 1; i <= values.Size(); ++i) out.push_back(values[i]);
  return out;
}

class KyrVqBodyNeighboursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeUnitCube();
  }
  KyrVqBody* Body() const { return brep_.Body(); }
  KyrCell* Face(int f) const { return Itf(cube_[f]); }
  KyrCell* EdgeItf(const KyrMathPoint& a, const KyrMathPoint& b) { return Itf(brep_.Edge(a, b)); }
  /// The fin below the bottom face on the edge (0,0,0)-(1,0,0): with it, that edge bounds the
  /// bottom face, the front face (y = 0) and the fin.
  KyrVqFace* AddFin() {
    // The parameter corners (0,0), (1,0), (1,1), (0,1) map to (0,0,0), (1,0,0), (1,0,-1),
    // (0,0,-1), so the first side of the fin lies on the cube's edge.
    KyrVqFace* fin = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 0, -1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    // Has to come after the face is made, so that the body is active again with the fin in it
    // before a query looks at the edge.
    brep_.Reactivate();
    return fin;
  }

  // Must stay ahead of brep_, whose initialiser takes it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
};

// Faces of the cube: 0 z=0, 1 z=1, 2 y=0, 3 y=1, 4 x=0, 5 x=1.
struct GroupRow {
  const char* name;
  // Indices into cube_, in the order in which the faces are handed to the query.
  std::vector<int> faces;
  // The expected group lengths, in the order in which the groups come back.
  std::vector<int> sizes;
  /// Names the row in the test output.
  friend void PrintTo(const GroupRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqBodyGroupCellsTest : public KyrVqBodyNeighboursTest,
                                public ::testing::WithParamInterface<GroupRow> {};

TEST_P(KyrVqBodyGroupCellsTest, Faces_GroupSizesAndInputOrder) {
  const GroupRow& row = GetParam();
  KyrListPtrKyrCell cells;
  for (int f : row.faces) cells.Append(Face(f));
  KyrRawCollKyrLONG32 sizes;
  const KyrListPtrKyrCell grouped = Body()->GroupCells(&cells, sizes);
  EXPECT_EQ(AsVector(sizes), row.sizes);
  ASSERT_EQ(grouped.Size(), cells.Size());
  // The first input cell has to open the first group. The order of the other cells is left free:
  // equal sizes and equal sets show that no face was lost, added or repeated.
  EXPECT_EQ(grouped[1], cells[1]);
  EXPECT_EQ(AsSet(grouped), AsSet(cells));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Faces 0 and 1 are opposite and share no edge, hence two groups of one. In {1, 0, 2} the first
// two still do not touch, but face 2 borders both and bridges them into a single group of three.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqBodyGroupCellsTest,
    ::testing::Values(GroupRow{"OneFace", {0}, {1}}, GroupRow{"TwoAdjacent", {0, 2}, {2}},
                      GroupRow{"TwoOpposite", {0, 1}, {1, 1}},
                      GroupRow{"ThreeAroundACorner", {4, 0, 2}, {3}},
                      GroupRow{"OppositePairAndBetween", {1, 0, 2}, {3}},
                      GroupRow{"FiveFaces", {1, 2, 3, 4, 5}, {5}}),
    [](const ::testing::TestParamInfo<GroupRow>& info) { return std::string(info.param.name); });

TEST_F(KyrVqBodyNeighboursTest, GroupCells_TwoGroupsOfEdges_FirstCellOpensItsGroup) {
  // Two chains: on the top face (0,1,1)-(1,1,1)-(1,0,1) and on the bottom face
  // (0,0,0)-(1,0,0)-(1,1,0)-(0,1,0); the first input edge is in the middle of the bottom chain.
  const KyrMathPoint p000(0, 0, 0), p100(1, 0, 0), p110(1, 1, 0), p010(0, 1, 0);
  const KyrMathPoint p011(0, 1, 1), p111(1, 1, 1), p101(1, 0, 1);
  KyrListPtrKyrCell cells;
  // The chains are interleaved on purpose: inputs 1, 3 and 5 are the bottom chain, inputs 2 and 4
  // the top one. The query therefore has to gather cells that are not next to each other in the
  // list.
  cells.Append(EdgeItf(p100, p110));
  cells.Append(EdgeItf(p011, p111));
  cells.Append(EdgeItf(p000, p100));
  cells.Append(EdgeItf(p111, p101));
  cells.Append(EdgeItf(p110, p010));
  KyrRawCollKyrLONG32 sizes;
  const KyrListPtrKyrCell grouped = Body()->GroupCells(&cells, sizes);
  // The bottom group comes first because the first input edge belongs to it.
  EXPECT_EQ(AsVector(sizes), (std::vector<int>{3, 2}));
  ASSERT_EQ(grouped.Size(), 5);
  EXPECT_EQ(grouped[1], cells[1]);
  KyrListPtrKyrCell bottom, top;
  for (int i = 1; i <= 3; ++i) bottom.Append(grouped[i]);
  for (int i = 4; i <= 5; ++i) top.Append(grouped[i]);
  // Compared as sets, since apart from the opening cell the order inside a group is not fixed by
  // this test.
  EXPECT_EQ(AsSet(bottom), (std::set<KyrCell*>{cells[1], cells[3], cells[5]}));
  EXPECT_EQ(AsSet(top), (std::set<KyrCell*>{cells[2], cells[4]}));
}

TEST_F(KyrVqBodyNeighboursTest, GroupCells_TwoFacesWithSharedCellCheck) {
  // The fin is added before the rows run, so the unchecked row also sees an edge with three faces,
  // and the check flag alone makes the difference between the first two rows.
  KyrCell* fin = Itf(AddFin());
  struct Row {
    const char* name;
    KyrCell* first;
    KyrCell* second;
    // When 1, two cells stay together only if the cell they share is manifold; when 0, sharing it
    // is enough.
    unsigned char check;
    std::vector<int> sizes;
  };
  // Bottom and front share the edge that the fin makes non-manifold; front and the x = 0 face
  // share a manifold edge; bottom and top share nothing.
  const Row rows[] = {{"NonManifoldEdgeUnchecked", Face(0), Face(2), 0, {2}},
                      {"NonManifoldEdgeChecked", Face(0), Face(2), 1, {1, 1}},
                      {"FinAndBottomChecked", fin, Face(0), 1, {1, 1}},
                      {"ManifoldEdgeChecked", Face(2), Face(4), 1, {2}},
                      {"NothingSharedChecked", Face(0), Face(1), 1, {1, 1}}};
  for (const Row& row : rows) {
    KyrListPtrKyrCell cells;
    cells.Append(row.first);
    cells.Append(row.second);
    KyrRawCollKyrLONG32 sizes;
    KyrListPtrKyrCell grouped;
    Body()->GroupCells_Kernel(&cells, sizes, grouped, row.check, 0, nullptr);
    EXPECT_EQ(AsVector(sizes), row.sizes) << row.name;
    // With two cells the output keeps the input order whether they end up in one group or in two.
    EXPECT_EQ(grouped, cells) << row.name;
  }
}

TEST_F(KyrVqBodyNeighboursTest, GroupCells_EmptyList_NoGroupAndSizesEmptied) {
  KyrListPtrKyrCell cells;
  KyrRawCollKyrLONG32 sizes;
  // A leftover value goes in first, so the final size of 0 shows that the query empties the list
  // even when there is nothing to group.
  sizes.Append(7);
  EXPECT_EQ(Body()->GroupCells(&cells, sizes).Size(), 0);
  EXPECT_EQ(sizes.Size(), 0);
  KyrListPtrKyrConnectedCellsIterator groups;
  Body()->GroupCells(&cells, groups);
  EXPECT_EQ(groups.Size(), 0);
}

// Cell neighbours -------------------------------------------------------------------------------

TEST_F(KyrVqBodyNeighboursTest, CubeFace_FourSideFacesInChainOrder) {
  for (int f = 0; f < 6; ++f) {
    KyrListPtrKyrCell cells;
    cells.Append(Face(f));
    KyrRawCollKyrLONG32 none, runs;
    // Starts at a value other than the expected 0, so the check below proves that the query wrote
    // the flag.
    unsigned char ambiguous = 7;
    const KyrListPtrKyrCell around = Body()->NewCellNeighbours(&cells, &none, runs, ambiguous, 0);
    ASSERT_EQ(around.Size(), 4) << f;
    // The boundary of one face is a single closed loop of four edges, hence one run of length 4.
    EXPECT_EQ(AsVector(runs), std::vector<int>{4}) << f;
    EXPECT_EQ(ambiguous, 0) << f;
    const std::set<KyrCell*> set = AsSet(around);
    EXPECT_EQ(set.size(), 4u);
    EXPECT_EQ(set.count(Face(f)), 0u);
    // The faces are numbered in opposite pairs, so flipping the lowest bit gives the opposite
    // face: 3 ^ 1 = 2 and 4 ^ 1 = 5. That face shares no edge with f and must not appear.
    EXPECT_EQ(set.count(Face(f ^ 1)), 0u);
    // Following the boundary chain, each face shares an edge with the next (cyclically).
    for (int i = 1; i <= 4; ++i) {
      // This tests the order and not just the membership: around face 0 the sequence 2, 3, 4, 5
      // would fail at once, because 2 and 3 are opposite. The index i % 4 + 1 leads from 4 back to
      // 1.
      KyrVqFace* a = KyrOrxTopologyImpl::GetImplementVqCell(around[i])->CastToFace();
      KyrVqFace* b = KyrOrxTopologyImpl::GetImplementVqCell(around[i % 4 + 1])->CastToFace();
      EXPECT_TRUE(a->IsConnectedTo(b)) << f << " " << i;
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBodyNeighboursTest, ClosedShell_EachFaceHasItsFourSidesInChainOrder) {
  // Closing the faces in a shell must not change the neighbours found. The same checks are
  // repeated here through the public interface, which has no ambiguity flag.
  KyrTestCloseInShell(brep_, cube_);
  for (int f = 0; f < 6; ++f) {
    KyrListPtrKyrCell cells;
    cells.Append(Face(f));
    KyrRawCollKyrLONG32 none, runs;
    const KyrListPtrKyrCell around = brep_.BodyItf()->CellNeighbours(&cells, &none, runs, 0);
    ASSERT_EQ(around.Size(), 4) << f;
    EXPECT_EQ(AsVector(runs), std::vector<int>{4}) << f;
    EXPECT_EQ(AsSet(around).count(Face(f ^ 1)), 0u) << f;
    for (int i = 1; i <= 4; ++i) {
      KyrVqFace* a = KyrOrxTopologyImpl::GetImplementVqCell(around[i])->CastToFace();
      KyrVqFace* b = KyrOrxTopologyImpl::GetImplementVqCell(around[i % 4 + 1])->CastToFace();
      EXPECT_TRUE(a->IsConnectedTo(b)) << f << " " << i;
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBodyNeighboursTest, PublicCellNeighbours_TwoAdjacentFaces_TheFourOthers) {
  KyrListPtrKyrCell cells;
  cells.Append(Face(0));
  cells.Append(Face(2));
  KyrRawCollKyrLONG32 none, runs;
  const KyrListPtrKyrCell around = brep_.BodyItf()->CellNeighbours(&cells, &none, runs, 0);
  // The joint boundary of the two faces has 4 + 4 - 2 = 6 edges but leads to four faces. Faces 4
  // and 5 each border both input faces, so they are met across two edges and must still be listed
  // once.
  EXPECT_EQ(AsSet(around), (std::set<KyrCell*>{Face(1), Face(3), Face(4), Face(5)}));
  EXPECT_EQ(around.Size(), 4);
  EXPECT_EQ(AsVector(runs), std::vector<int>{4});
}

TEST_F(KyrVqBodyNeighboursTest, CubeEdge_OneRunPerEnd) {
  const KyrMathPoint p000(0, 0, 0), p100(1, 0, 0);
  KyrListPtrKyrCell cells;
  cells.Append(EdgeItf(p000, p100));
  KyrRawCollKyrLONG32 none, runs;
  unsigned char ambiguous = 0;
  const KyrListPtrKyrCell around = Body()->NewCellNeighbours(&cells, &none, runs, ambiguous, 2);
  // Three cube edges meet at each vertex. Without the given edge two remain per end, which makes
  // one run of 2 for each end.
  EXPECT_EQ(AsVector(runs), (std::vector<int>{2, 2}));
  ASSERT_EQ(around.Size(), 4);
  // The runs come in the direction of the edge's chain: either end may come first.
  const std::set<KyrCell*> atStart = {EdgeItf(p000, KyrMathPoint(0, 1, 0)),
                                      EdgeItf(p000, KyrMathPoint(0, 0, 1))};
  const std::set<KyrCell*> atEnd = {EdgeItf(p100, KyrMathPoint(1, 1, 0)),
                                    EdgeItf(p100, KyrMathPoint(1, 0, 1))};
  const std::set<KyrCell*> first = {around[1], around[2]};
  const std::set<KyrCell*> second = {around[3], around[4]};
  // Either end may lead, but a run that mixes edges of both ends fails both alternatives.
  EXPECT_TRUE((first == atStart && second == atEnd) || (first == atEnd && second == atStart));
}

TEST_F(KyrVqBodyNeighboursTest, CellNeighbours_BadSets_Throw0x20010) {
  const KyrMathPoint p000(0, 0, 0), p100(1, 0, 0);
  struct Row {
    const char* name;
    std::vector<KyrCell*> cells;
  };
  // A set must have one dimension and be connected. The first row puts an edge beside a face; the
  // second takes opposite faces, which would form two groups.
  const Row rows[] = {{"MixedDimensions", {Face(0), EdgeItf(p000, p100)}},
                      {"TwoSeparateFaces", {Face(0), Face(1)}}};
  for (const Row& row : rows) {
    KyrListPtrKyrCell cells;
    for (KyrCell* c : row.cells) cells.Append(c);
    KyrRawCollKyrLONG32 none, runs;
    unsigned char ambiguous = 0;
    try {
      Body()->NewCellNeighbours(&cells, &none, runs, ambiguous, 0);
      // Reached only when the query returns normally, so a missing error is recorded as a failure
      // and the loop goes on to the next row.
      ADD_FAILURE() << row.name << ": no error";
    } catch (const KyrTopObjInternalError& error) {
      EXPECT_EQ(error.GetCode(), 0x20010) << row.name;
    }
  }
}

TEST_F(KyrVqBodyNeighboursTest, CellNeighbours_FaceOfAnotherBody_ThrowsNotInBody) {
  // Built with the same factory but as a separate body, so the face is a proper cell that merely
  // belongs elsewhere.
  KyrTestBrep other(factory_);
  const std::array<KyrVqFace*, 6> otherCube = other.MakeUnitCube();
  KyrListPtrKyrCell cells;
  cells.Append(Itf(otherCube[0]));
  KyrRawCollKyrLONG32 none, runs;
  unsigned char ambiguous = 0;
  try {
    Body()->NewCellNeighbours(&cells, &none, runs, ambiguous, 0);
    ADD_FAILURE() << "no error";
  } catch (const KyrInputError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopObIntCellNotInBody_ERR_4600");
    EXPECT_EQ(error.GetCatalog(), "KyrTopologicalObjects");
    // An assertion rather than an expectation, because the next line indexes the third parameter.
    ASSERT_EQ(error.GetParameters().size(), 3u);
    EXPECT_EQ(error.GetParameters()[2], "Body::CellNeighbours(...)");
  }
}

TEST_F(KyrVqBodyNeighboursTest, CellNeighbours_NullInputs_NullReportsAndNoResult) {
  KyrListPtrKyrCell empty;
  KyrRawCollKyrLONG32 none, runs;
  unsigned char ambiguous = 3;
  KyrListPtrKyrCell around;
  // The result list and the flag start with stale content, so the checks show that both are
  // cleared even when the query has nothing to work on.
  around.Append(Face(0));
  Body()->NewCellNeighbours_Kernel(&empty, &none, runs, ambiguous, 0, around, nullptr);
  EXPECT_EQ(around.Size(), 0);
  EXPECT_EQ(ambiguous, 0);
  // An empty list is reported just like a null pointer: the first call brings the count to 1 and
  // the null list below to 2.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  Body()->NewCellNeighbours_Kernel(nullptr, &none, runs, ambiguous, 0, around, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}
// Edge selection --------------------------------------------------------------------------------

TEST_F(KyrVqBodyNeighboursTest, SelectEdgesFromFaces_FreeBoundaryChains) {
  struct Row {
    const char* name;
    std::vector<int> faces;
    std::vector<int> chainLengths;  // the boundary chains, group after group
  };
  // An edge shared by two chosen faces drops out of both boundaries. Two adjacent faces leave 8 -
  // 2 = 6 edges in one loop, and three around a corner leave 12 - 2 * 3 = 6. Opposite faces share
  // nothing and keep a loop of 4 each.
  const Row rows[] = {{"OneFace", {0}, {4}},
                      {"TwoAdjacent", {0, 2}, {6}},
                      {"TwoOpposite", {0, 1}, {4, 4}},
                      {"ThreeAroundACorner", {0, 2, 4}, {6}}};
  for (const Row& row : rows) {
    KyrListPtrKyrFace faces;
    for (int f : row.faces) faces.Append(static_cast<KyrFace*>(Face(f)));
    const KyrListPtrKyrCell edges = brep_.BodyItf()->SelectEdgesFromFaces(&faces);
    int total = 0;
    for (int n : row.chainLengths) total += n;
    ASSERT_EQ(edges.Size(), total) << row.name;
    // No edge may be listed twice, which the total length alone would not reveal.
    EXPECT_EQ(AsSet(edges).size(), static_cast<size_t>(total)) << row.name;
    // Each edge bounds exactly one of the faces.
    for (KyrCell* edge : edges) {
      int bounded = 0;
      for (int f : row.faces) {
        // A new list for each face, so that an edge is counted at most once per face. An inner
        // edge of the two adjacent faces would reach 2 here and fail.
        KyrListPtrKyrCell own;
        cube_[f]->GetBoundingCells(own, 1);
        bounded += own.Locate(edge) > 0 ? 1 : 0;
      }
      EXPECT_EQ(bounded, 1) << row.name;
    }
    // Within a chain, consecutive edges share a vertex.
    int at = 1;
    for (int n : row.chainLengths) {
      for (int i = at; i < at + n - 1; ++i) {
        KyrVqEdge* a = KyrOrxTopologyImpl::GetImplementVqCell(edges[i])->CastToEdge();
        KyrVqEdge* b = KyrOrxTopologyImpl::GetImplementVqCell(edges[i + 1])->CastToEdge();
        KyrVqVertex *as = nullptr, *ae = nullptr, *bs = nullptr, *be = nullptr;
        a->GetVerticesImpl(&as, &ae);
        b->GetVerticesImpl(&bs, &be);
        // The edges carry no sign in this result, so each may run with or against the chain and
        // any pairing of their ends counts as a joint.
        EXPECT_TRUE(as == bs || as == be || ae == bs || ae == be) << row.name << " " << i;
      }
      at += n;
    }
  }
}
// The neighbour of a face across one of its edges, with its orientation: on the closed cube the
// two faces of an edge use it in opposite senses (orientation 1); the fin makes the bottom edge
// non-manifold, so the single-neighbour query refuses it.
TEST_F(KyrVqBodyNeighboursTest, NeighborCells_AcrossOneEdge) {
  KyrVqCell* bottom = cube_[0];
  KyrCell* shared = EdgeItf(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrListPtrKyrCell cells;
  KyrRawCollKyrLONG32 orientations;
  ASSERT_EQ(bottom->GetNeighborCells(shared, brep_.BodyItf(), cells, &orientations), 0);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], Face(2));
  EXPECT_EQ(AsVector(orientations), std::vector<int>{1});
  // Starts at 0, so that the expected 1 must have been written by the call.
  short orientation = 0;
  EXPECT_EQ(bottom->GetNeighborCell(shared, brep_.BodyItf(), &orientation), Face(2));
  EXPECT_EQ(orientation, 1);

  // Refusals: a common cell of the wrong dimension fails; a null one or a null body finds none.
  KyrCell* corner = Itf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  // 0x80004005 is the general failure code E_FAIL; the cast gives it the signed type that the
  // expected value is compared in. The neighbour left in the list by the first call has to be gone
  // afterwards.
  EXPECT_EQ(bottom->GetNeighborCells(corner, brep_.BodyItf(), cells), static_cast<long>(0x80004005));
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(bottom->GetNeighborCells(nullptr, brep_.BodyItf(), cells), 0);
  EXPECT_EQ(bottom->GetNeighborCells(shared, nullptr, cells), 0);
  EXPECT_EQ(cells.Size(), 0);
  // One report for the null common cell and one for the null body. The corner of the wrong
  // dimension fails through its return code and adds none.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxnullHooks::Reset();

  // An edge that does not bound this face still gives the faces it bounds (the top one and the
  // side one), with no orientation relative to this face.
  KyrCell* topEdge = EdgeItf(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  ASSERT_EQ(bottom->GetNeighborCells(topEdge, brep_.BodyItf(), cells, &orientations), 0);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_NE(cells[1], Itf(bottom));
  EXPECT_NE(cells[2], Itf(bottom));
  EXPECT_NE(cells[1], cells[2]);
  // The value 2 stands for no orientation. Exactly two entries also show that the result of the
  // earlier call was replaced and not extended.
  EXPECT_EQ(AsVector(orientations), (std::vector<int>{2, 2}));

  // Added only now, since the checks above need the shared edge to bound just two faces. From here
  // on it bounds three, so the bottom face has the front face and the fin as neighbours across it.
  AddFin();
  ASSERT_EQ(bottom->GetNeighborCells(shared, brep_.BodyItf(), cells, &orientations), 0);
  EXPECT_EQ(cells.Size(), 2);
  EXPECT_EQ(orientations.Size(), 2);
  try {
    bottom->GetNeighborCell(shared, brep_.BodyItf());
    ADD_FAILURE() << "two neighbours must be refused";
  } catch (KyrTopObjInternalError& error) {
    // A code of its own, distinct from the 0x20010 raised for unusable sets of cells: here the
    // input is valid, but the answer is not a single cell.
    EXPECT_EQ(error.GetCode(), 0x20006);
    error.Flush();
  }
}

}  // namespace
