// The neighbourhood queries of the model that run on a scanner, on the shared boundary models:
// boundary and bounded records (with a caller's array shorter than the answer), bounded cells
// and sides, border tests, all cells and their counts, touched cells.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include <algorithm>
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::Itf;

// A marker address that is compared but never dereferenced. Being different from null, it also
// tells an untouched slot from one that was set to null.
KyrTopology* const kUnwritten = reinterpret_cast<KyrTopology*>(0x1);
// No valid side, so a slot still holding it was not written.
constexpr short kUnwrittenSide = 77;

class KyrVqCellScannersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

TEST_F(KyrVqCellScannersTest, BoundaryQueryWithRoomForTwo_AnswersFourAndWritesTwo) {
  KyrVqFace* bottom = cube_.faces[0];
  // The arrays have four slots but the call is told of two, so slots 2 and 3 serve as guards
  // against writing too far.
  KyrTopology* objects[4] = {kUnwritten, kUnwritten, kUnwritten, kUnwritten};
  short sides[4] = {kUnwrittenSide, kUnwrittenSide, kUnwrittenSide, kUnwrittenSide};
  KyrDomain* domains[4] = {};
  KyrGeometry* geometries[4] = {};
  // The answer is the number of records found, 4, not the number written, 2; a caller can use it
  // to size its arrays.
  EXPECT_EQ(bottom->GetBoundaryTopObjects(objects, sides, 2, domains, geometries), 4);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(objects[i], kUnwritten) << i;
    ASSERT_NE(objects[i], nullptr) << i;
    EXPECT_NE(KyrOrxTopologyImpl::GetImplementVqEdge(objects[i]), nullptr) << "an edge " << i;
    EXPECT_TRUE(sides[i] == 1 || sides[i] == -1) << sides[i];
    EXPECT_NE(domains[i], nullptr) << "the loop " << i;
  }
  EXPECT_NE(objects[0], objects[1]);
  EXPECT_EQ(objects[2], kUnwritten);
  EXPECT_EQ(objects[3], kUnwritten);
  EXPECT_EQ(sides[2], kUnwrittenSide);
  // Room for none with null arrays is the way to ask for the count alone.
  EXPECT_EQ(bottom->GetBoundaryTopObjects(nullptr, nullptr, 0, nullptr, nullptr), 4);
}

TEST_F(KyrVqCellScannersTest, BoundaryOfWholeFace_IsItsFourEdgesOnce) {
  KyrVqFace* bottom = cube_.faces[0];
  KyrTopology* objects[8] = {};
  ASSERT_EQ(bottom->GetBoundaryTopObjects(objects, nullptr, 8, nullptr, nullptr), 4);
  // The corners go round the bottom face in order; the modulo closes the loop, so i = 3 gives the
  // edge from (0, 1, 0) back to (0, 0, 0).
  const KyrMathPoint corners[4] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                   KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)};
  std::vector<KyrTopology*> expected;
  for (int i = 0; i < 4; ++i) expected.push_back(Itf(brep_.Edge(corners[i], corners[(i + 1) % 4])));
  for (KyrTopology* edge : expected) {
    // Four answers with each of the four edges found exactly once leave no place for a duplicate
    // or a foreign edge.
    EXPECT_EQ(std::count(objects, objects + 4, edge), 1);
  }
}

TEST_F(KyrVqCellScannersTest, BoundedQueryOfCubeEdge_AnswersItsTwoFacesWithOppositeSides) {
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrTopology* objects[4] = {};
  short sides[4] = {};
  ASSERT_EQ(edge->GetBoundedTopObjects(brep_.BodyItf(), objects, sides, 4, nullptr, nullptr), 2);
  // The two faces are looked up rather than compared by position, since the test does not fix the
  // order of the answer.
  const std::vector<KyrTopology*> faces = {objects[0], objects[1]};
  EXPECT_NE(std::find(faces.begin(), faces.end(), Itf(cube_.faces[0])), faces.end());
  EXPECT_NE(std::find(faces.begin(), faces.end(), Itf(cube_.faces[2])), faces.end());
  // The product of two shorts is -1 only for the pair 1 and -1, so this checks both values and
  // their opposition.
  EXPECT_EQ(sides[0] * sides[1], -1);
}

TEST_F(KyrVqCellScannersTest, IsBoundaryOf_CountsUsesAndRejectsForeignFaces) {
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  struct Row {
    const char* name;
    KyrVqFace* face;
    int expected;
  } rows[] = {{"Bottom", cube_.faces[0], 1}, {"Front", cube_.faces[2], 1},
              {"Top", cube_.faces[1], 0}, {"Right", cube_.faces[5], 0}};
  for (const Row& row : rows) {
    // Set again for each face; for a face the edge does not bound, the side is not examined
    // afterwards.
    short side = kUnwrittenSide;
    EXPECT_EQ(edge->IsBoundaryOfTopObject(Itf(row.face), &side, 1, nullptr, nullptr, 0),
              row.expected)
        << row.name;
    if (row.expected) {
      EXPECT_TRUE(side == 1 || side == -1) << row.name;
    }
    // IsOnBorder must agree with the count: true for bottom and front, false for top and right.
    EXPECT_EQ(edge->IsOnBorder(Itf(row.face)), row.expected != 0) << row.name;
  }
}

TEST_F(KyrVqCellScannersTest, BoundedCellsOfEdge_OneOnEachSide) {
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_EQ(edge->GetNbBoundedCells(brep_.BodyItf(), 0), 2u);
  KyrListPtrKyrCell every;
  // Side 2 asks for the cells of both sides together, while 1 and -1 select one side each.
  edge->SensitiveGetBoundedCellsOnSide(2, brep_.BodyItf(), every);
  EXPECT_EQ(every.Size(), 2);
  KyrListPtrKyrCell forward;
  KyrListPtrKyrCell backward;
  edge->SensitiveGetBoundedCellsOnSide(1, brep_.BodyItf(), forward);
  edge->SensitiveGetBoundedCellsOnSide(-1, brep_.BodyItf(), backward);
  ASSERT_EQ(forward.Size(), 1);
  ASSERT_EQ(backward.Size(), 1);
  // The lists are numbered from 1. Distinct entries show that the two sides do not answer the same
  // face.
  EXPECT_NE(forward[1], backward[1]);
  short side = 0;
  // Asks the reverse question: the side reported for a face must be the one it was selected by.
  ASSERT_TRUE(edge->IsOnBorder(forward[1], &side));
  EXPECT_EQ(side, 1);
  ASSERT_TRUE(edge->IsOnBorder(backward[1], &side));
  EXPECT_EQ(side, -1);
}

TEST(KyrVqCellScannersOpenTest, BoundedCellsOfFreeEdge_IsOne) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  // The shell is a cube without the face at x = 1, so the edge from (1, 0, 0) to (1, 1, 0) keeps
  // only the bottom face, while the edge along y = 0 still has two.
  brep.MakeOpenShell();
  struct Row {
    const char* name;
    KyrMathPoint from;
    KyrMathPoint to;
    unsigned expected;
  } rows[] = {{"FreeEdgeOfMissingFace", KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0), 1},
              {"InnerEdge", KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), 2}};
  for (const Row& row : rows) {
    EXPECT_EQ(brep.Edge(row.from, row.to)->GetNbBoundedCells(brep.BodyItf(), 0), row.expected)
        << row.name;
  }
}

struct CountRow {
  const char* name;
  std::function<void(KyrTestBrep&)> make;
  // Indexed by dimension: vertices, edges, faces, volumes.
  int counts[4];
  /// Names the row in the test output.
  friend void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqAllCellsTest : public ::testing::TestWithParam<CountRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
};

TEST_P(KyrVqAllCellsTest, AllCellsAndCounts_MatchTheModel) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  GetParam().make(brep);
  // Starting from -1 tells a count that was not written from a true 0, such as the volumes of the
  // open shell.
  int counts[4] = {-1, -1, -1, -1};
  brep.Body()->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
  int total = 0;
  for (short d = 0; d < 4; ++d) {
    EXPECT_EQ(counts[d], GetParam().counts[d]) << "dimension " << d;
    // The table belongs to the caller, which deletes it in each round.
    KyrCellHashTable* table = brep.Body()->GetAllCells(d);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Size(), GetParam().counts[d]) << "dimension " << d;
    delete table;
    total += GetParam().counts[d];
  }
  KyrListPtrKyrCell every;
  // Dimension -1 gathers the cells of the four dimensions in one list, so its size is the sum of
  // the counts, 8 + 12 + 6 + 1 = 27 for the cube.
  brep.Body()->GetAllCells(every, -1);
  EXPECT_EQ(every.Size(), total);
}

// The two cubes share one face, so its cells count once: 16 - 4 = 12 vertices, 24 - 4 = 20 edges,
// 12 - 1 = 11 faces.
INSTANTIATE_TEST_SUITE_P(
    Models, KyrVqAllCellsTest,
    ::testing::Values(CountRow{"Cube", [](KyrTestBrep& b) { b.MakeClosedCube(); }, {8, 12, 6, 1}},
                      CountRow{"TwoCubes", [](KyrTestBrep& b) { b.MakeTwoCubes(); },
                               {12, 20, 11, 2}},
                      CountRow{"OpenShell", [](KyrTestBrep& b) { b.MakeOpenShell(); },
                               {8, 12, 5, 0}},
                      CountRow{"Wire", [](KyrTestBrep& b) { b.MakeWire(); }, {4, 3, 0, 0}}),
    [](const ::testing::TestParamInfo<CountRow>& info) { return info.param.name; });

TEST_F(KyrVqCellScannersTest, AllCellsBelowAVertex_IsAnEmptyTableAndZeroCounts) {
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  // A vertex has no cells of dimension 1, yet the answer is an empty table and not null, and it
  // still has to be deleted.
  KyrCellHashTable* table = vertex->GetAllCells(1);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Size(), 0);
  delete table;
  // The initial 5 shows that zeros are written; dimension 0 is 0 as well, so the vertex does not
  // count itself.
  int counts[4] = {5, 5, 5, 5};
  vertex->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
  for (int d = 0; d < 4; ++d) EXPECT_EQ(counts[d], 0) << d;
}

TEST_F(KyrVqCellScannersTest, TouchedCells_AreExactlyThoseMarked) {
  // Marks left from building the model would be gathered too, so they are removed first and the
  // empty list confirms it.
  brep_.Body()->CleanTouch();
  KyrListPtrKyrTopology none;
  brep_.Body()->GetAllTouchedCells(none);
  EXPECT_EQ(none.Size(), 0);

  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  cube_.faces[3]->SetTouched(true);
  edge->SetTouched(true);
  KyrListPtrKyrTopology touched;
  brep_.Body()->GetAllTouchedCells(touched);
  // Exactly two: marking a face does not mark the edges and vertices that bound it.
  EXPECT_EQ(touched.Size(), 2);
  // Locate answers a position starting at 1, and 0 for an object that is not in the list.
  EXPECT_NE(touched.Locate(Itf(cube_.faces[3])), 0);
  EXPECT_NE(touched.Locate(Itf(edge)), 0);
}

}  // namespace
