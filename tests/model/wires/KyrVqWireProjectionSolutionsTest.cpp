// The enumeration of a wire's projection solutions and the edits it needs: the starts of the
// solutions on a wire, the continuation of a projection across a bounding vertex, and the test
// of a degenerated projected piece connected to an edge.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVqWireProjectionTest.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr const char* kChoiceLevel = "GxR8RI3 Orx Level";
constexpr const char* kIncomplete = "TopObInSmartProjIncompleteSolution_ERR_4513";

class KyrVqWireProjectionSolutionsTest : public KyrVqWireProjectionTest {
 protected:
  void TearDown() override {
    for (KyrSubdConfusedEdge* confused : confused_) {
      confused->SetProjectionResult(nullptr);
      delete confused;
    }
    for (KyrSubdIntersectionEdge* edge : edges_) delete edge;
    for (KyrSubdIntersectionVertex* vertex : vertices_) {
      vertex->SetBoundingLink(1, nullptr);
      vertex->SetBoundingLink(-1, nullptr);
      vertex->SetReport(nullptr);
      if (auto* cell = dynamic_cast<KyrVqVertex*>(vertex->GetClass()))
        cell->RemoveOccurence(vertex, 0);
      if (vertex->GetContainer()) vertex->Isolate();
      vertex->SetClass(nullptr);
      delete vertex;
    }
    KyrVqWireProjectionTest::TearDown();
  }

  // An intersection vertex of the model vertex `cell` (listed among its engine vertices), placed
  // at `at` when given.
  KyrSubdIntersectionVertex* Iv(KyrVqVertex* cell, KyrSubdBoundingVertex* at = nullptr) {
    auto* vertex = new KyrSubdIntersectionVertex;
    vertex->SetClass(cell);
    cell->LinkOccurence(vertex);
    if (at) at->LinkIsoDimContent(vertex, 0);
    vertices_.push_back(vertex);
    return vertex;
  }
  // A projected piece whose projection degenerated onto `point`.
  KyrSubdConfusedEdge* OntoPoint(KyrSubdIntersectionVertex* point) {
    auto* confused = new KyrSubdConfusedEdge;
    confused->SetProjectionResult(point);
    confused_.push_back(confused);
    return confused;
  }
  // The start limit of the wire's edge of slot `k` (from 0) in the wire's direction.
  KyrSubdBoundingVertex* StartLimitOf(KyrVqWire* wire, int k) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    EdgeOf(wire, k)->RetrieveLimitsVsEdgeDomain(start, end);
    return start;
  }
  // A bounding vertex of no edge, for the continuation across a vertex.
  KyrSubdBoundingVertex at_;
  std::vector<KyrSubdIntersectionVertex*> vertices_;
  std::vector<KyrSubdConfusedEdge*> confused_;
  std::vector<KyrSubdIntersectionEdge*> edges_;
};

// ---- Degenerated projected pieces -------------------------------------------------------------

// Where an edge link makes the point of a degenerated piece connected: on the point itself, on a
// vertex of its report ring, or on another intersection vertex of its model vertex, which counts
// only from the edge-to-edge projection level on.
enum class LinkAt { kNowhere, kPoint, kRing, kSibling };
struct ConnectedCase {
  const char* name;
  LinkAt link;
  bool edgeEdge;
  KyrSubdBoolean expected;
  /// Names the row in the test output.
  friend void PrintTo(const ConnectedCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireIsConnectedTest : public KyrVqWireProjectionSolutionsTest,
                                 public ::testing::WithParamInterface<ConnectedCase> {};

TEST_P(KyrVqWireIsConnectedTest, AnEdgeLinkOnThePointItsRingOrItsModelVertex) {
  const ConnectedCase& c = GetParam();
  const int edgeEdge = KyrOrxVersionLevel_Projection_ProjEdgeEdge;
  configuration_->SetOrxLevel(kChoiceLevel, c.edgeEdge ? edgeEdge : edgeEdge - 1);
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqVertex* place = Vertex();
  KyrSubdIntersectionVertex* point = Iv(place);
  KyrSubdIntersectionVertex* ring = Iv(Vertex());
  point->SetReport(ring);
  ring->SetReport(point);
  KyrSubdIntersectionVertex* sibling = Iv(place);
  KyrSubdBoundingVertex anchor;
  switch (c.link) {
    case LinkAt::kPoint:
      point->SetBoundingLink(-1, &anchor);
      break;
    case LinkAt::kRing:
      ring->SetBoundingLink(1, &anchor);
      break;
    case LinkAt::kSibling:
      sibling->SetBoundingLink(1, &anchor);
      break;
    case LinkAt::kNowhere:
      break;
  }
  KyrSubdConfusedEdge* piece = OntoPoint(point);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(CodeInSession([&] { answer = wire->IsConnected(piece); }), 0u);
  EXPECT_EQ(answer, c.expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Links, KyrVqWireIsConnectedTest,
    ::testing::Values(ConnectedCase{"Nowhere", LinkAt::kNowhere, true, KyrSubdBooleanFalse},
                      ConnectedCase{"OnThePoint", LinkAt::kPoint, false, KyrSubdBooleanTrue},
                      ConnectedCase{"OnItsRing", LinkAt::kRing, false, KyrSubdBooleanTrue},
                      ConnectedCase{"OnItsModelVertex", LinkAt::kSibling, true, KyrSubdBooleanTrue},
                      ConnectedCase{"OnItsModelVertexBelowTheLevel", LinkAt::kSibling, false,
                                    KyrSubdBooleanFalse}),
    [](const ::testing::TestParamInfo<ConnectedCase>& info) {
      return std::string(info.param.name);
    });

// A piece that did not degenerate to a live point is refused; one projected onto an edge is
// not connected while the replacement of closed edges by their vertex is not reached, and it
// keeps its projection.
TEST_F(KyrVqWireProjectionSolutionsTest, DegeneratedPieces_RefusalsAndEdgeProjections) {
  KyrVqWire* wire = ThreeEdgeWire();
  auto* none = new KyrSubdConfusedEdge;
  confused_.push_back(none);
  EXPECT_EQ(CodeInSession([&] { wire->IsConnected(nullptr); }), kAbort);
  EXPECT_EQ(CodeInSession([&] { wire->IsConnected(none); }), kAbort);
  EXPECT_EQ(CodeInSession([&] { wire->IsDegDegConnected(nullptr); }), kAbort);

  auto* onEdge = new KyrSubdConfusedEdge;
  confused_.push_back(onEdge);
  auto* result = new KyrSubdIntersectionEdge;
  edges_.push_back(result);
  onEdge->SetProjectionResult(result);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(CodeInSession([&] { answer = wire->IsDegDegConnected(onEdge); }), 0u);
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_EQ(onEdge->GetProjectionResultEdge(), result);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The removal walks every edge of the wire: a wire without projected pieces keeps its edges, a
// wire without edges is refused.
TEST_F(KyrVqWireProjectionSolutionsTest, SuppressDegDegConnected_WalksTheWholeWire) {
  KyrVqWire* wire = ThreeEdgeWire();
  EXPECT_EQ(CodeInSession([&] { wire->SuppressDegDegConnected(); }), 0u);
  EXPECT_EQ(wire->GetNbCellUses(), 3);
  KyrVqWire* empty = brep_.Body()->CreateWireInContainer();
  EXPECT_EQ(CodeInSession([&] { empty->SuppressDegDegConnected(); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Starts of the solutions ------------------------------------------------------------------

// Without projected pieces there is no start: no solution, no start of the older selection (an
// input error), and the growth of a cutting needs its start edge and its array.
TEST_F(KyrVqWireProjectionSolutionsTest, WithoutProjectedPiecesThereIsNoStart) {
  KyrVqWire* wire = ThreeEdgeWire();
  int count = -1;
  KyrSubdArrayArrayConfusedEdgePP** solutions = nullptr;
  EXPECT_EQ(CodeInSession([&] { wire->ComputeSolutions(count, solutions); }), 0u);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(solutions, nullptr);

  KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
  int index = -1;
  KyrSubdConfusedEdge* confused = OntoPoint(nullptr);
  KyrSubdIntersectionVertex* start = nullptr;
  EXPECT_EQ(CodeInSession([&] {
              start = wire->FindFirstCuttings(0, nullptr, nullptr, edge, index, &confused);
            }),
            0u);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(edge, nullptr);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(confused, nullptr);
  EXPECT_EQ(InputErrorOf([&] { wire->InitCuttings(edge, index); }),
            "TopObInSmartProjNoInitialisation_ERR_4514");

  KyrSubdArrayArrayConfusedEdgePP cuttings;
  EXPECT_EQ(CodeInSession(
                [&] { wire->ComputeConnectedCutting(nullptr, nullptr, nullptr, 1, &cuttings, 0); }),
            kAbort);
  EXPECT_EQ(CodeInSession([&] {
              wire->ComputeConnectedCutting(nullptr, wire->GetFirstEdge(), nullptr, 1, nullptr, 0);
            }),
            kAbort);
  KyrVqWire* empty = brep_.Body()->CreateWireInContainer();
  EXPECT_EQ(CodeInSession([&] { empty->ComputeSolutions(count, solutions); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The older start: the first edge whose start limit holds a single intersection vertex, with
// its index from 1; a limit holding two does not count.
TEST_F(KyrVqWireProjectionSolutionsTest, InitCuttings_TakesTheFirstUniqueVertex) {
  KyrVqWire* wire = ThreeEdgeWire();
  Iv(Vertex(), StartLimitOf(wire, 0));
  Iv(Vertex(), StartLimitOf(wire, 0));
  KyrSubdIntersectionVertex* unique = Iv(Vertex(), StartLimitOf(wire, 1));
  Iv(Vertex(), StartLimitOf(wire, 2));
  KyrSubdBoundingEdge* edge = nullptr;
  int index = 0;
  KyrSubdIntersectionVertex* start = nullptr;
  EXPECT_EQ(CodeInSession([&] { start = wire->InitCuttings(edge, index); }), 0u);
  EXPECT_EQ(start, unique);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(edge, wire->GetNextEdgeInDomain(wire->GetFirstEdge()));
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Continuation across a bounding vertex ----------------------------------------------------

// The vertex placed at the bounding vertex that continues the given point: the point itself, one
// of its model vertex or of its report ring. None, or several below the level that ranks them by
// distance, is no continuation: null, or an input error with mode 1.
enum class Placed { kNothing, kItself, kSameModelVertex, kInItsRing, kTwoOfItsModelVertex };
struct ContinuationCase {
  const char* name;
  Placed placed;
  bool ranked;
  bool found;
  /// Names the row in the test output.
  friend void PrintTo(const ContinuationCase& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdBoundingVertexConnectedTest : public KyrVqWireProjectionSolutionsTest,
                                           public ::testing::WithParamInterface<ContinuationCase> {
};

TEST_P(KyrSubdBoundingVertexConnectedTest, FindsTheContinuingVertex) {
  const ContinuationCase& c = GetParam();
  const int ranked = KyrOrxVersionLevel_Projection_DegeneratedProjected;
  configuration_->SetOrxLevel(kChoiceLevel, c.ranked ? ranked : ranked - 1);
  KyrVqVertex* place = Vertex();
  KyrSubdIntersectionVertex* reached = Iv(place);
  Iv(Vertex(), &at_);  // a vertex of another place comes first
  KyrSubdIntersectionVertex* expected = nullptr;
  switch (c.placed) {
    case Placed::kNothing:
      break;
    case Placed::kItself:
      at_.LinkIsoDimContent(reached, 0);
      expected = reached;
      break;
    case Placed::kSameModelVertex:
      expected = Iv(place, &at_);
      break;
    case Placed::kInItsRing:
      expected = Iv(Vertex(), &at_);
      reached->SetReport(expected);
      expected->SetReport(reached);
      break;
    case Placed::kTwoOfItsModelVertex:
      expected = Iv(place, &at_);
      Iv(place, &at_);
      break;
  }
  KyrSubdIntersectionVertex* found = reinterpret_cast<KyrSubdIntersectionVertex*>(1);
  EXPECT_EQ(CodeInSession([&] { found = at_.RetrieveConnectedIV(reached, KyrSubdBooleanTrue, 0); }),
            0u);
  EXPECT_EQ(found, c.found ? expected : nullptr);
  EXPECT_EQ(InputErrorOf([&] { at_.RetrieveConnectedIV(reached, KyrSubdBooleanFalse, 1); }),
            c.found ? "" : kIncomplete);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Placings, KyrSubdBoundingVertexConnectedTest,
    ::testing::Values(ContinuationCase{"Nothing", Placed::kNothing, true, false},
                      ContinuationCase{"Itself", Placed::kItself, false, true},
                      ContinuationCase{"OfItsModelVertex", Placed::kSameModelVertex, false, true},
                      ContinuationCase{"InItsReportRing", Placed::kInItsRing, false, true},
                      // Without projection distances to rank them, the first of the two stays.
                      ContinuationCase{"TwoRanked", Placed::kTwoOfItsModelVertex, true, true},
                      ContinuationCase{"TwoUnranked", Placed::kTwoOfItsModelVertex, false, false}),
    [](const ::testing::TestParamInfo<ContinuationCase>& info) {
      return std::string(info.param.name);
    });

// A direction other than 1 or -1 and a missing point are refused; vertices without projection
// have no nearest one.
TEST_F(KyrVqWireProjectionSolutionsTest, BoundingVertex_RefusalsAndNoNearestWithoutProjection) {
  KyrSubdIntersectionVertex* reached = Iv(Vertex());
  Iv(Vertex(), &at_);
  Iv(Vertex(), &at_);
  EXPECT_EQ(CodeInSession([&] { at_.RetrieveConnectedIV(reached, KyrSubdBooleanUnset, 0); }),
            kAbort);
  EXPECT_EQ(CodeInSession([&] { at_.RetrieveConnectedIV(nullptr, KyrSubdBooleanTrue, 0); }),
            kAbort);
  KyrSubdIntersectionVertex* nearest = reached;
  EXPECT_EQ(CodeInSession([&] { nearest = at_.RetrieveNearestIV(); }), 0u);
  EXPECT_EQ(nearest, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
