// Collections of the cleaning after an intersection: the model edges two faces share, and the
// total size of an array of occurrence arrays.

#include <gtest/gtest.h>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTable.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdFaceSurface.h"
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

}  // namespace
