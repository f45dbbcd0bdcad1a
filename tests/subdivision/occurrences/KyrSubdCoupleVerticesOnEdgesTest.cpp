// The coupling of two vertices on pairs of edges of the bottom (z = 0) and front (y = 0) faces of
// the unit cube, which share the edge from (0,0,0) to (1,0,0): each vertex is deposited on its
// edge of a pair where it lies on it, the first pair on which both lie couples the two deposits
// into one model vertex, and every deposit made for a pair that does not couple is given up.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCoupleVerticesOnEdges.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdCoupleVerticesOnEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  static KyrMathPoint PointOf(KyrSubdVertex* vertex) {
    KyrMathPoint point;
    EXPECT_EQ(vertex->ComputeMathPoint(point), nullptr);
    return point;
  }
  // The bounding edge of `face` (0: bottom, 2: front) that joins `from` and `to`.
  KyrSubdEdge* EdgeOf(int face, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[face])[0];
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    for (int i = 0; i < 4; ++i, edge = loop->GetNextEdgeInDomain(edge)) {
      const KyrMathPoint s = edge->GetStart()->RetrievePOEC()->GetMathPoint();
      const KyrMathPoint e = edge->GetEnd()->RetrievePOEC()->GetMathPoint();
      if ((s.DistanceTo(from) < 1e-9 && e.DistanceTo(to) < 1e-9) ||
          (s.DistanceTo(to) < 1e-9 && e.DistanceTo(from) < 1e-9))
        return edge;
    }
    ADD_FAILURE() << "no such edge";
    return nullptr;
  }
  // A free intersection vertex at `position` on a new model vertex of `ends`.
  KyrSubdIntersectionVertex* FreeVertex(KyrTestBrep& ends, const KyrMathPoint& position) {
    auto* vertex = new KyrSubdIntersectionVertex();
    vertex->SetClass(ends.Vertex(position));
    vertex->SetSupportPoint(factory_.CreateCartesianPoint(position));
    made_.push_back(vertex);
    return vertex;
  }
  // The intersection vertices of `model` other than `except`.
  static std::vector<KyrSubdIntersectionVertex*> OthersOf(KyrVqVertex* model,
                                                          KyrSubdIntersectionVertex* except) {
    KyrSubdArrayIntersectionVertexP all;
    model->GetIVOccurrences(&all);
    std::vector<KyrSubdIntersectionVertex*> others;
    for (int i = 0; i < all.GetCount(); ++i)
      if (all[i] != except) others.push_back(all[i]);
    return others;
  }

  // Hands the vertices made for a row to the garbage.
  void Release() {
    for (KyrSubdIntersectionVertex* vertex : made_)
      if (KyrSubdOccurence::IsLive(vertex)) vertex->IsolateAndDelete();
    made_.clear();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

}  // namespace

// Pairs tried in order: a pair on which a does not lie is passed over, one on which b does not
// lie gives a's deposit up; the first pair on which both lie couples their deposits, which then
// share one model vertex and one point; without such a pair the answer is -1 and nothing made
// is left on the model vertices.
TEST_F(KyrSubdCoupleVerticesOnEdgesTest, CouplesOnTheFirstPairBothLieOnAndGivesUpTheOthers) {
  const KyrMathPoint origin(0, 0, 0), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), xy(1, 1, 0);
  KyrSubdEdge* shared = EdgeOf(0, origin, x);       // bottom, along x
  KyrSubdEdge* farSide = EdgeOf(0, y, xy);          // bottom, at y = 1
  KyrSubdEdge* sharedFront = EdgeOf(2, origin, x);  // front, along x
  KyrSubdEdge* upright = EdgeOf(2, origin, z);      // front, along z
  ASSERT_TRUE(shared && farSide && sharedFront && upright);
  struct Row {
    const char* name;
    KyrMathPoint a, b;
    std::vector<KyrSubdEdge*> first, second;
    int answer;
    KyrSubdEdge* coupledOn;  // the edge of `first` that receives a's deposit when coupled
  };
  const Row rows[] = {
      {"one pair, both on it", {0.5, 0, 0}, {0.5, 0, 0}, {shared}, {sharedFront}, 1, shared},
      {"a off the first pair's edge",
       {0.5, 0, 0},
       {0.5, 0, 0},
       {farSide, shared},
       {sharedFront, sharedFront},
       1,
       shared},
      {"b off the first pair's edge",
       {0.5, 0, 0},
       {0.5, 0, 0},
       {shared, shared},
       {upright, sharedFront},
       1,
       shared},
      {"b on no edge",
       {0.5, 0, 0},
       {0.5, 0.5, 0.5},
       {shared, farSide},
       {sharedFront, upright},
       -1,
       nullptr},
      {"a on no edge", {0.5, 0.5, 0}, {0.5, 0, 0}, {shared}, {sharedFront}, -1, nullptr},
      {"no pair", {0.5, 0, 0}, {0.5, 0, 0}, {}, {}, -1, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep ends{factory_};
    KyrSubdIntersectionVertex* a = FreeVertex(ends, row.a);
    KyrSubdIntersectionVertex* b = FreeVertex(ends, row.b);
    KyrVqVertex* modelA = a->GetVqVertex();
    KyrVqVertex* modelB = b->GetVqVertex();
    KyrSubdArrayEdgeP first, second;
    for (KyrSubdEdge* edge : row.first) first.Add(edge);
    for (KyrSubdEdge* edge : row.second) second.Add(edge);
    std::vector<int> contents;
    for (KyrSubdEdge* edge : {shared, farSide, sharedFront, upright})
      contents.push_back(edge->GetLowerDimContentsCount());
    int answer = 0;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep_.Body();
      answer = KyrSubdCoupleVerticesOnEdges(a, b, first, second);
      parameters->_ContainerBody = nullptr;
    });
    configuration->Release();
    EXPECT_EQ(answer, row.answer);
    if (row.answer == -1) {
      EXPECT_TRUE(OthersOf(modelA, a).empty()) << "a's deposits are given up";
      EXPECT_TRUE(OthersOf(modelB, b).empty()) << "b's deposits are given up";
      std::vector<int> after;
      for (KyrSubdEdge* edge : {shared, farSide, sharedFront, upright})
        after.push_back(edge->GetLowerDimContentsCount());
      EXPECT_EQ(after, contents) << "nothing made is left on the edges";
      Release();
      continue;
    }
    // The two deposits: one on a's edge, one on b's, on one model vertex at one point.
    KyrVqVertex* model = a->GetVqVertex();
    ASSERT_EQ(b->GetVqVertex(), model) << "the two ends are matched on one model vertex";
    std::vector<KyrSubdIntersectionVertex*> deposits = OthersOf(model, a);
    deposits.erase(std::remove(deposits.begin(), deposits.end(), b), deposits.end());
    ASSERT_EQ(deposits.size(), 2u);
    const bool onA = deposits[0]->GetContainer() == row.coupledOn ||
                     deposits[1]->GetContainer() == row.coupledOn;
    EXPECT_TRUE(onA) << "a's deposit lies on its edge";
    EXPECT_EQ(deposits[0]->GetPoint(), deposits[1]->GetPoint()) << "one point";
    EXPECT_NEAR(deposits[0]->GetPOEC()->GetMathPoint().DistanceTo(row.a), 0.0, 1e-9);
    for (KyrSubdIntersectionVertex* deposit : deposits) made_.push_back(deposit);
    Release();
  }
}
