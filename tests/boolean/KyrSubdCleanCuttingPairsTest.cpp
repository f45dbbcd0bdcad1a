// Collections of the cleaning after an intersection: the model edges two faces share, and the
// total size of an array of occurrence arrays.

#include <gtest/gtest.h>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

class SubdCleanCuttingPairsTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(SubdCleanCuttingPairsTest, CommonEdges_OnlyTheEdgesBothFacesBound) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFaceSurface* bottom = cube.faces[0]->GetSubdFace();  // z = 0
  KyrSubdFaceSurface* top = cube.faces[1]->GetSubdFace();     // z = 1
  KyrSubdFaceSurface* front = cube.faces[2]->GetSubdFace();   // y = 0
  KyrOrxHashTable shared;
  KyrSubdBooleanOperators::RetrieveCommonEdges(bottom, front, shared);
  ASSERT_EQ(shared.Size(), 1);
  EXPECT_EQ(shared.Get(0), brep_.Edge({0, 0, 0}, {1, 0, 0}));
  KyrOrxHashTable none;
  KyrSubdBooleanOperators::RetrieveCommonEdges(bottom, top, none);
  EXPECT_EQ(none.Size(), 0);
  KyrOrxHashTable all;
  KyrSubdBooleanOperators::RetrieveCommonEdges(top, top, all);
  EXPECT_EQ(all.Size(), 4);
  EXPECT_THROW(KyrSubdBooleanOperators::RetrieveCommonEdges(nullptr, top, all), KyrError);
}

TEST_F(SubdCleanCuttingPairsTest, TotalSize_SumsTheInnerArrays) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdArrayOccurenceP first;
  first.Add(cube.faces[0]->GetSubdFace());
  first.Add(cube.faces[1]->GetSubdFace());
  KyrSubdArrayOccurenceP second;
  second.Add(cube.faces[2]->GetSubdFace());
  KyrSubdArrayArrayOccurencePP arrays;
  EXPECT_EQ(KyrSubdBooleanOperators::RetrieveTotalSize(&arrays), 0);
  arrays.Add(&first);
  arrays.Add(&second);
  EXPECT_EQ(KyrSubdBooleanOperators::RetrieveTotalSize(&arrays), 3);
  EXPECT_EQ(KyrSubdBooleanOperators::RetrieveTotalSize(nullptr), 0);
  arrays.Add(nullptr);
  EXPECT_THROW(KyrSubdBooleanOperators::RetrieveTotalSize(&arrays), KyrError);
}

// The inner arrays go back to their pool and the outer array is emptied; the table of cell
// lists deletes its lists.
TEST_F(SubdCleanCuttingPairsTest, ArraysOfArraysAndCellListTables_AreEmptied) {
  KyrSubdBooleanOperators::ClearArraysOfOccurenceArrays(nullptr);
  const long live = KyrOrxPoolStats::Live("KyrSubdArrayOccurenceP");
  KyrSubdArrayArrayOccurencePP arrays;
  for (int i = 0; i < 3; ++i) {
    auto* inner = new KyrSubdArrayOccurenceP;
    ASSERT_NE(inner, nullptr);
    inner->Add(nullptr);
    arrays.Add(inner);
  }
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdArrayOccurenceP"), live + 3);
  KyrSubdBooleanOperators::ClearArraysOfOccurenceArrays(&arrays);
  EXPECT_EQ(arrays.GetCount(), 0);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdArrayOccurenceP"), live);
  arrays.Add(nullptr);
  EXPECT_THROW(KyrSubdBooleanOperators::ClearArraysOfOccurenceArrays(&arrays), KyrError);

  KyrSubdClearHashTableOfCellLists(nullptr);
  KyrOrxHashTableWithAssoc table;
  int keys[2];
  table.Insert(&keys[0], new KyrListPtrKyrCell);
  table.Insert(&keys[1], nullptr);
  KyrSubdClearHashTableOfCellLists(&table);
  EXPECT_EQ(table.Size(), 0);
}

// The walks to touching faces: a face surface gives its face; an edge curve gives its own face
// below the fix level and, from it on, the faces of the other occurrences of its model edge.
TEST_F(SubdCleanCuttingPairsTest, TouchingFaces_FromAFaceAndFromAnEdgeCurve) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFaceSurface* bottom = cube.faces[0]->GetSubdFace();
  EXPECT_EQ(KyrSubdBooleanOperators::GetAttachedSubdData(bottom), cube.faces[0]->GetInterface());
  EXPECT_EQ(KyrSubdBooleanOperators::GetAttachedSubdData(nullptr), nullptr);

  const int fix = KyrOrxVersionLevel_GetTouchingFaces_Fix;
  KyrOrxHashTable faces;
  KyrSubdBooleanOperators::GetTouchingFaces(fix, bottom, faces, nullptr);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces.Get(0), cube.faces[0]->GetInterface());

  KyrVqEdge* shared = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrSubdArrayMemEdgeP& pieces = shared->GetOccurences();
  ASSERT_GE(pieces.GetCount(), 1);
  KyrSubdEdge* curve = pieces[0];
  ASSERT_NE(curve->CastToEdgeCurve(), nullptr);
  EXPECT_EQ(KyrSubdBooleanOperators::GetAttachedSubdData(curve), nullptr);
  KyrOrxHashTable older;
  KyrSubdBooleanOperators::GetTouchingFaces(fix - 1, curve, older, nullptr);
  EXPECT_EQ(older.Size(), 1);
  KyrOrxHashTable newer;
  KyrSubdBooleanOperators::GetTouchingFaces(fix, curve, newer, nullptr);
  EXPECT_EQ(newer.Size(), 2);
  EXPECT_TRUE(newer.Locate(cube.faces[0]->GetInterface()));
  EXPECT_TRUE(newer.Locate(cube.faces[2]->GetInterface()));
}

// An intersection vertex leads the walk on through what it holds: its container here, a face
// surface, gives that face; a lone vertex gives nothing.
TEST_F(SubdCleanCuttingPairsTest, TouchingFaces_FromAnIntersectionVertex) {
  ForgetOwedMembersMet();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const int fix = KyrOrxVersionLevel_GetTouchingFaces_Fix;
  KyrSubdIntersectionVertex lone;
  KyrOrxHashTable none;
  KyrSubdBooleanOperators::GetTouchingFaces(fix, &lone, none, nullptr);
  EXPECT_EQ(none.Size(), 0);
  KyrSubdIntersectionVertex inFace;
  inFace.SetContainerAndDimension(cube.faces[1]->GetSubdFace(), 2);
  KyrOrxHashTable faces;
  KyrSubdBooleanOperators::GetTouchingFaces(fix, &inFace, faces, nullptr);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces.Get(0), cube.faces[1]->GetInterface());
  inFace.SetContainerAndDimension(nullptr, -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An intersection vertex is on a face only through an edge curve of that face: a vertex held
// by a face surface directly, even the face asked, or by no container, is not; an edge curve of
// another face is not either.
TEST_F(SubdCleanCuttingPairsTest, IVContainerOnFace_OnlyThroughAnEdgeCurveOfTheFace) {
  ForgetOwedMembersMet();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdEdge* curve = brep_.Edge({0, 0, 0}, {1, 0, 0})->GetOccurences()[0];
  ASSERT_NE(curve->CastToEdgeCurve(), nullptr);
  KyrSubdBoundingFace* own = curve->RetrieveFace();
  ASSERT_NE(own, nullptr);
  KyrSubdBoundingFace* other = nullptr;
  for (KyrVqFace* face : cube.faces)
    if (face->GetSubdFace() != own) other = face->GetSubdFace();
  ASSERT_NE(other, nullptr);
  struct Row {
    const char* name;
    KyrSubdOccurence* container;
    int dimension;
    KyrSubdBoundingFace* face;
    bool expected;
  };
  const Row rows[] = {
      {"no container", nullptr, -1, own, false},
      {"held by the face surface asked", own, 2, own, false},
      {"on an edge curve of the face", curve, 1, own, true},
      {"on an edge curve of another face", curve, 1, other, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex vertex;
    vertex.SetContainerAndDimension(row.container, row.dimension);
    EXPECT_EQ(KyrSubdBooleanOperators::IsIVContainerOnFace(&vertex, row.face), row.expected);
    vertex.SetContainerAndDimension(nullptr, -1);
  }
  EXPECT_FALSE(KyrSubdBooleanOperators::IsIVContainerOnFace(nullptr, own));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cycle of links ends the walk: an intersection edge that is its own twin, in a face surface,
// gives that face once and the walk comes back.
TEST_F(SubdCleanCuttingPairsTest, TouchingFaces_ACycleOfLinksEnds) {
  ForgetOwedMembersMet();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const int fix = KyrOrxVersionLevel_GetTouchingFaces_Fix;
  for (int level : {fix - 1, fix}) {
    SCOPED_TRACE(level);
    auto* edge = new KyrSubdIntersectionEdge();
    edge->SetContainer(cube.faces[1]->GetSubdFace());
    edge->SetInter(edge);
    KyrOrxHashTable faces;
    KyrSubdBooleanOperators::GetTouchingFaces(level, edge, faces, nullptr);
    EXPECT_EQ(faces.Size(), 1);
    EXPECT_TRUE(faces.Locate(cube.faces[1]->GetInterface()));
    edge->SetInter(nullptr);
    edge->SetContainer(nullptr);
    KyrSubdOccurence* gone = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
