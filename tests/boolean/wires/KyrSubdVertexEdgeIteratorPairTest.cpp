// The pair of bounded-cells iterators over the neighbourhood of vertices and edges: one iterator
// per kind, made once and set again, and the steps filtered by dimension.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdVertexEdgeIteratorPair.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdVertexEdgeIteratorPairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  static KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
  static short DimensionOf(KyrCell* cell) {
    return KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetDimension();
  }
  KyrCell* Corner() { return Itf(brep_.Vertex(KyrMathPoint(0, 0, 0))); }
  KyrCell* BottomEdge() { return Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdVertexEdgeIteratorPair pair_;
};

// A corner of the cube bounds its three edges, each with the corner's side in it; a vertex bounds
// no vertex, so the step filtered on dimension 0 finds nothing.
TEST_F(KyrSubdVertexEdgeIteratorPairTest, Next_OnAVertexGivesItsEdgesWithTheirSides) {
  pair_.Init(Corner(), brep_.BodyItf());
  int edges = 0;
  short side = 0;
  while (KyrCell* cell = pair_.Next(1, &side)) {
    EXPECT_EQ(DimensionOf(cell), 1);
    EXPECT_TRUE(side == 1 || side == -1);
    ++edges;
  }
  EXPECT_EQ(edges, 3);
  pair_.Init(Corner(), brep_.BodyItf());
  EXPECT_EQ(pair_.Next(0, nullptr), nullptr);
}

// An edge of the cube bounds its two faces; the unfiltered step gives every bounded cell.
TEST_F(KyrSubdVertexEdgeIteratorPairTest, Next_OnAnEdgeGivesItsFaces) {
  pair_.Init(BottomEdge(), brep_.BodyItf());
  int faces = 0;
  while (KyrCell* cell = pair_.Next(-1, nullptr)) {
    EXPECT_EQ(DimensionOf(cell), 2);
    ++faces;
  }
  EXPECT_EQ(faces, 2);
  pair_.Init(BottomEdge(), brep_.BodyItf());
  EXPECT_EQ(pair_.Next(0, nullptr), nullptr);
}

// Each kind has one iterator, made on its first use and set again afterwards; the current one
// follows the kind of the last cell.
TEST_F(KyrSubdVertexEdgeIteratorPairTest, Init_ReusesTheIteratorOfEachKind) {
  pair_.Init(Corner(), brep_.BodyItf());
  KyrBoundedCellsIterator* vertexIterator = pair_.GetVertexIterator();
  ASSERT_NE(vertexIterator, nullptr);
  EXPECT_EQ(pair_.GetEdgeIterator(), nullptr);
  EXPECT_EQ(pair_.GetCurrentIterator(), vertexIterator);
  pair_.Init(Itf(brep_.Vertex(KyrMathPoint(1, 1, 1))), brep_.BodyItf());
  EXPECT_EQ(pair_.GetVertexIterator(), vertexIterator);
  pair_.Init(BottomEdge(), brep_.BodyItf());
  EXPECT_NE(pair_.GetEdgeIterator(), nullptr);
  EXPECT_EQ(pair_.GetCurrentIterator(), pair_.GetEdgeIterator());
  pair_.Init(Corner(), brep_.BodyItf());
  EXPECT_EQ(pair_.GetCurrentIterator(), vertexIterator);
}

// A face is neither kind, and a step before any Init has no iterator: both are the engine's
// internal error. A missing cell or body is a null report that changes nothing.
TEST_F(KyrSubdVertexEdgeIteratorPairTest, Refusals) {
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { pair_.Next(-1, nullptr); }));
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { pair_.Init(Itf(brep_.Faces().front()), brep_.BodyItf()); }));
  EXPECT_EQ(pair_.GetCurrentIterator(), nullptr);
  const long reports = KyrOrxnullHooks::Count();
  pair_.Init(nullptr, brep_.BodyItf());
  pair_.Init(Corner(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 2);
  EXPECT_EQ(pair_.GetCurrentIterator(), nullptr);
}

}  // namespace
