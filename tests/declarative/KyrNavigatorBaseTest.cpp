// The navigator base over a box: neighbour queries through the body's table of cell links, the
// outputs and their pseudo-vertices, and the compute operations left to derived navigators.

#include <gtest/gtest.h>

#include "KyrNavigatorPseudoVertex.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrTestOwedMembers.h"

#include <memory>

#include "KyrBoundaryIterator.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrMathPoint.h"
#include "KyrNavigatorBase.h"
#include "KyrNavigatorPseudoVertex.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqCell.h"

namespace {

// A navigator whose test can give it pseudo-vertices and points.
class KyrTestNavigator : public KyrNavigatorBase {
 public:
  using KyrNavigatorBase::KyrNavigatorBase;
  void Give(KyrNavigatorPseudoVertex*& pseudoVertex) { AddPseudovertex(pseudoVertex); }
  void AddPoint(const KyrMathPoint& point) { points_.Append(point); }
};

KyrCell* Of(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

// The boundary cells of `cell`, in the iterator's order.
KyrListPtrKyrCell Boundary(KyrCell* cell) {
  KyrListPtrKyrCell out;
  std::unique_ptr<KyrBoundaryIterator> it(
      KyrOrxTopologyImpl::GetImplementVqCell(cell)->CreateBoundaryIterator());
  while (KyrCell* bounding = it->Next(nullptr, nullptr, nullptr)) out.Append(bounding);
  return out;
}

class KyrNavigatorBaseTest : public KyrBoxLabelFixture {
 protected:
  KyrTopData data_;
};

TEST_F(KyrNavigatorBaseTest, FindNeighbours_ByDimension) {
  KyrTestNavigator navigator(data_, brep_.BodyItf());
  KyrCell* face = Of(solid_.faces[0]);
  KyrListPtrKyrCell neighbours;
  // Dimension 0: the faces sharing an edge with the face, the face itself among them.
  ASSERT_EQ(navigator.FindNeighbours(face, neighbours, 0), 0);
  EXPECT_EQ(neighbours.Size(), 5);
  EXPECT_NE(neighbours.Locate(face), 0);
  // Dimension 2 from an edge: its two faces; dimension 1 from a vertex: its three edges.
  KyrListPtrKyrCell edges = Boundary(face);
  ASSERT_GE(edges.Size(), 4);
  ASSERT_EQ(navigator.FindNeighbours(edges[1], neighbours, 2), 0);
  EXPECT_EQ(neighbours.Size(), 2);
  EXPECT_NE(neighbours.Locate(face), 0);
  KyrListPtrKyrCell vertices = Boundary(edges[1]);
  ASSERT_EQ(vertices.Size(), 2);
  ASSERT_EQ(navigator.FindNeighbours(vertices[1], neighbours, 1), 0);
  EXPECT_EQ(neighbours.Size(), 3);
  // Two faces that share neighbours give each once.
  KyrListPtrKyrCell two;
  two.Append(Of(solid_.faces[0]));
  two.Append(nullptr);
  two.Append(Of(solid_.faces[0]));
  ASSERT_EQ(navigator.FindNeighbours(two, neighbours, 0), 0);
  EXPECT_EQ(neighbours.Size(), 5);
  // A negative dimension, an empty list: nothing.
  EXPECT_EQ(navigator.FindNeighbours(face, neighbours, -1), 0);
  EXPECT_EQ(neighbours.Size(), 0);
  EXPECT_EQ(navigator.FindNeighbours(KyrListPtrKyrCell(), neighbours, 0), 0);
  EXPECT_EQ(neighbours.Size(), 0);
}

// Two faces of the box that share neighbours: the neighbours of the first in their order, then
// those of the second that the first did not have, each once.
TEST_F(KyrNavigatorBaseTest, FindNeighbours_TwoCellsGiveEachNeighbourOnceInFirstOrder) {
  KyrTestNavigator navigator(data_, brep_.BodyItf());
  KyrCell* first = Of(solid_.faces[0]);
  KyrListPtrKyrCell ofFirst;
  ASSERT_EQ(navigator.FindNeighbours(first, ofFirst, 0), 0);
  // A face that shares an edge with the first one and is not the first one.
  KyrCell* second = nullptr;
  for (KyrCell* cell : ofFirst) {
    if (cell != first) {
      second = cell;
      break;
    }
  }
  ASSERT_NE(second, nullptr);
  KyrListPtrKyrCell ofSecond;
  ASSERT_EQ(navigator.FindNeighbours(second, ofSecond, 0), 0);
  KyrListPtrKyrCell expected;
  for (KyrCell* cell : ofFirst) expected.Append(cell);
  for (KyrCell* cell : ofSecond) {
    if (expected.Locate(cell) == 0) expected.Append(cell);
  }
  ASSERT_LT(expected.Size(), ofFirst.Size() + ofSecond.Size()) << "the two share neighbours";
  KyrListPtrKyrCell two;
  two.Append(first);
  two.Append(second);
  KyrListPtrKyrCell both;
  ASSERT_EQ(navigator.FindNeighbours(two, both, 0), 0);
  ASSERT_EQ(both.Size(), expected.Size());
  for (int i = 1; i <= both.Size(); ++i) EXPECT_EQ(both[i], expected[i]) << i;
}

TEST_F(KyrNavigatorBaseTest, FindNeighbours_WithoutBody_Fails) {
  KyrTestNavigator navigator(data_, nullptr);
  KyrListPtrKyrCell neighbours;
  neighbours.Append(Of(solid_.faces[0]));
  EXPECT_EQ(navigator.FindNeighbours(Of(solid_.faces[0]), neighbours, 0), KYR_E_FAIL);
  EXPECT_EQ(neighbours.Size(), 0);
}

TEST_F(KyrNavigatorBaseTest, PseudoVertices_AreOwnedUntilStolen) {
  KyrTestNavigator navigator(data_, brep_.BodyItf());
  std::vector<KyrNavigatorPseudoVertex*> made;
  for (int i = 0; i < 3; ++i) {
    auto* pseudoVertex = new KyrNavigatorPseudoVertex;
    pseudoVertex->SetMathPoint(KyrMathPoint(i, 0, 0));
    made.push_back(pseudoVertex);
    navigator.Give(pseudoVertex);
    EXPECT_EQ(pseudoVertex, nullptr);
  }
  KyrListPtrKyrNavigatorPseudoVertex stolen;
  navigator.StealPseudovertices(stolen);
  ASSERT_EQ(stolen.Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(stolen[i], made[static_cast<size_t>(i - 1)]);
  navigator.SetCell(Of(solid_.faces[0]));  // deletes nothing: the caller owns them
  for (KyrNavigatorPseudoVertex* pseudoVertex : stolen) delete pseudoVertex;
  // Owned ones die with the next query (valgrind would report a leak otherwise).
  auto* owned = new KyrNavigatorPseudoVertex;
  navigator.Give(owned);
  navigator.AddPoint(KyrMathPoint(1, 2, 3));
  KyrListValKyrMathPoint points;
  points.Append(KyrMathPoint(9, 9, 9));
  navigator.GetMathPoints(points);
  ASSERT_EQ(points.Size(), 1);
  EXPECT_EQ(points[1].GetX(), 1.0);
  navigator.SetCellManifold(nullptr, nullptr);
  navigator.GetMathPoints(points);
  EXPECT_EQ(points.Size(), 0);
  KyrListPtrKyrNavigatorPseudoVertex none;
  navigator.StealPseudovertices(none);
  EXPECT_EQ(none.Size(), 0);
}

TEST_F(KyrNavigatorBaseTest, PseudoVertex_Fields) {
  KyrNavigatorPseudoVertex pseudoVertex;
  KyrMathPoint point(5, 5, 5);
  pseudoVertex.GetMathPoint(point);
  EXPECT_EQ(point.GetX(), 0.0);
  EXPECT_EQ(pseudoVertex.GetId(), nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(Of(solid_.faces[2]));
  pseudoVertex.SetCells(cells);
  KyrListPtrKyrCell out;
  out.Append(Of(solid_.faces[3]));
  pseudoVertex.GetCells(out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], Of(solid_.faces[2]));
}

TEST_F(KyrNavigatorBaseTest, ComputeOperations_AreLeftToDerivedNavigators) {
  KyrTestNavigator navigator(data_, brep_.BodyItf());
  KyrOrxObjectHashTable drafts;
  EXPECT_THROW(navigator.ComputeAdjacentElements(0, 0, 0), KyrTopOpInError);
  EXPECT_THROW(navigator.ComputeBorderPseudoVertices(0, 0), KyrTopOpInError);
  EXPECT_THROW(navigator.ComputeCommonBorderEdges(), KyrTopOpInError);
  EXPECT_THROW(navigator.NeutralContextToDraftManifold(nullptr, drafts), KyrTopOpInError);
  KyrListPtrKyrCell cells;
  EXPECT_EQ(navigator.GetCells(cells), KYR_E_FAIL);
  EXPECT_EQ(navigator.GetAsDRepNavigator(), nullptr);
}

// The pairing recognition is found late-bound in the function registry, and only there.
TEST(KyrNavigatorPseudoVertexModule, PairingRecognitionEntry_IsTheRegisteredFunction) {
  ForgetOwedMembersMet();
  static int marker = 0;
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition", nullptr);
  EXPECT_EQ(GetPairingRecognitionEntry(), nullptr);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition", &marker);
  EXPECT_EQ(GetPairingRecognitionEntry(), &marker);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition", nullptr);
  EXPECT_EQ(GetPairingRecognitionEntry(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
