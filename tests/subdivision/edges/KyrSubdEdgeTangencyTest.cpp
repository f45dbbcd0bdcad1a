// Tangency of two loop edges at their common vertex: a corner is not tangent, a side split in
// two is, edges without common vertex answer 0; with the distance mode, ends that lie apart
// count as tangent. On the same loop, the disconnection mode of an edge curve's interior. The
// junctions of a chain of p-curves put vertices inside an edge, and two faces meeting along a
// model edge cross it with opposite signs. The extremities of another edge already known on an
// edge are those of its model vertices or of vertices attached there.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// The parameter of the point of `vertex` on `line`.
KyrCrvParam ParamOnLine(KyrSubdBoundingVertex* vertex, KyrCurve* line) {
  KyrCrvParam param;
  auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(vertex->GetSupportPoint());
  EXPECT_TRUE(point && point->GetParam(line, param));
  return param;
}

class KyrSubdEdgeTangencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // The unit square of z = 0 with its bottom side split at (0.5, 0).
    KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                     {{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    for (int i = 0; i < 5; ++i, edge = loop->GetNextEdgeInDomain(edge)) edges_.push_back(edge);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdBoundingEdge*> edges_;  // (0,0)-(0.5,0), (0.5,0)-(1,0), up, left, down
};

}  // namespace

TEST_F(KyrSubdEdgeTangencyTest, CommonVertex_CornerOrStraightOrNone) {
  struct Case {
    const char* name;
    int first, second;
    int answer;
  };
  const Case cases[] = {
      {"split side", 0, 1, KyrSubdBooleanTrue},
      {"split side, asked the other way", 1, 0, KyrSubdBooleanTrue},
      {"corner", 1, 2, KyrSubdBooleanFalse},
      {"corner at the loop's start", 4, 0, KyrSubdBooleanFalse},
      {"no common vertex", 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdEdge* drop = nullptr;
    EXPECT_EQ(edges_[c.first]->IsTangentTo(edges_[c.second], KyrSubdBooleanFalse,
                                           KyrSubdBooleanFalse, &drop),
              c.answer);
    EXPECT_EQ(drop, nullptr);
  }
}

// The distance mode: the corner's ends seen from points that lie apart count as tangent.
TEST_F(KyrSubdEdgeTangencyTest, DistanceMode_PointsApartCountAsTangent) {
  KyrSubdEdge* bottom = edges_[1];
  KyrSubdEdge* up = edges_[2];
  // Asked with the far end of `up` as its point at the corner, the two points lie one apart.
  EXPECT_EQ(bottom->IsTangent(up, up->GetEnd()->GetSupportPoint(), bottom->GetEnd()->GetSupportPoint(),
                              bottom->GetStart()->GetSupportPoint(), KyrSubdBooleanTrue),
            KyrSubdBooleanTrue);
  EXPECT_EQ(bottom->IsTangent(up, up->GetStart()->GetSupportPoint(), bottom->GetEnd()->GetSupportPoint(),
                              bottom->GetStart()->GetSupportPoint(), KyrSubdBooleanTrue),
            KyrSubdBooleanFalse);
}

// The interior of an edge curve is cut as the session's disconnection mode says; a mode that is
// neither TRUE nor FALSE is refused before anything is cut.
TEST_F(KyrSubdEdgeTangencyTest, EdgeCurveInterior_UnknownDisconnectionModeIsRefused) {
  KyrSubdArrayOccurenceP pieces;
  unsigned code = 0;
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    EXPECT_EQ(parameters->_DisconnectionMode, KyrSubdBooleanTrue) << "the class cut by default";
    parameters->_DisconnectionMode = KyrSubdBooleanUnset;
    code = KyrSubdTest::CodeOf([&] { edges_[0]->DisconnectInterior(pieces); });
    parameters->_DisconnectionMode = KyrSubdBooleanTrue;
  });
  EXPECT_EQ(code, 0x20006u);
  EXPECT_EQ(pieces.GetCount(), 0);
}

// A chain of two p-lines of the plane z = 0 gives a vertex inside the edge (0.5,0)-(1,0) where
// the two share one extremity on it, in any order of their ends; a chain whose p-lines lie
// apart gives none; p-lines that share both extremities, or that meet off the edge, are broken.
TEST_F(KyrSubdEdgeTangencyTest, CuttingIVs_TheJunctionOfAChainLiesInsideTheEdge) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  struct Row {
    const char* name;
    double chain[2][4];  // (u, v) of the start and of the end of each p-line
    int made;            // vertices made, -1 for an internal error
  };
  const Row rows[] = {
      {"end meets start on the edge", {{0.75, 1, 0.75, 0}, {0.75, 0, 0.9, 1}}, 1},
      {"starts meet on the edge", {{0.75, 0, 0.75, 1}, {0.75, 0, 0.9, 1}}, 1},
      {"ends meet on the edge", {{0.75, 1, 0.75, 0}, {0.9, 1, 0.75, 0}}, 1},
      {"apart", {{0.6, 1, 0.6, 2}, {0.8, 1, 0.8, 2}}, 0},
      {"both extremities shared", {{0.6, 1, 0.9, 1}, {0.9, 1, 0.6, 1}}, -1},
      {"junction off the edge", {{0.6, 1, 0.7, 1}, {0.7, 1, 0.8, 2}}, -1},
  };
  KyrSubdEdge* edge = edges_[1];
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayPCurveP chain;
    for (const auto& p : row.chain)
      chain.Add(factory_.CreatePLine(plane, KyrSurParam(p[0], p[1]), KyrSurParam(p[2], p[3])));
    KyrSubdArrayIntersectionVertexP made;
    unsigned code = 0;
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      code = CodeOf([&] { edge->ComputeCuttingIVs(&factory_, plane, &chain, &made); });
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
    if (row.made < 0) {
      EXPECT_EQ(code, kAbort);
      continue;
    }
    EXPECT_EQ(code, 0u);
    ASSERT_EQ(made.GetCount(), row.made);
    for (int i = 0; i < made.GetCount(); ++i) {
      KyrSubdIntersectionVertex* vertex = made[i];
      EXPECT_EQ(vertex->GetCuttingKind(), 7);
      EXPECT_EQ(vertex->GetContainer(), edge) << "linked inside the edge";
      EXPECT_NEAR(vertex->GetPOEC()->GetMathPoint().DistanceTo(KyrMathPoint(0.75, 0, 0)), 0.0,
                  1e-9);
      KyrVqCell* owner = vertex->GetClass();
      ASSERT_NE(owner, nullptr) << "a model vertex of its own";
      EXPECT_NE(owner, edge->GetEnd()->GetClass());
      vertex->RemoveFromContainerContents();
    }
  }
  // Without a working body nothing can be made.
  KyrSubdArrayPCurveP chain;
  KyrSubdArrayIntersectionVertexP made;
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] { edge->ComputeCuttingIVs(&factory_, plane, &chain, &made); }), kAbort);
  });
}

// Two faces of the unit cube that meet along a model edge cross there transversally, with
// opposite signs; the first sign is read on the other edge's face, so asking from the other
// side gives the two pairs in the other order. Edges of two model edges are refused, and so is
// a call outside any session (no configuration).
TEST(KyrSubdEdgeCrossingTest, SharedModelEdge_OppositeSignsInTheOrderOfTheFaces) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep{factory};
  const std::array<KyrVqFace*, 6> cube = brep.MakeUnitCube();
  KyrSubdEdge* mine = nullptr;
  KyrSubdEdge* theirs = nullptr;
  KyrSubdFace* myFace = cube[0]->GetSubdFace();
  KyrSubdFace* theirFace = nullptr;
  KyrSubdEdge* neighbour = nullptr;
  KyrVqLoop* loop = KyrTestBrep::Loops(cube[0])[0];
  mine = loop->GetFirstEdge();
  neighbour = loop->GetNextEdgeInDomain(static_cast<KyrSubdBoundingEdge*>(mine));
  for (int k = 1; k < 6 && !theirs; ++k) {
    KyrVqLoop* other = KyrTestBrep::Loops(cube[k])[0];
    KyrSubdBoundingEdge* first = other->GetFirstEdge();
    KyrSubdBoundingEdge* edge = first;
    do {
      if (edge->GetClass() == mine->GetClass()) {
        theirs = edge;
        theirFace = cube[k]->GetSubdFace();
        break;
      }
      edge = other->GetNextEdgeInDomain(edge);
    } while (edge && edge != first);
  }
  ASSERT_NE(theirs, nullptr);
  KyrIntersectionSign signs[2] = {0, 0}, back[2] = {0, 0};
  KyrIntersectionCrossing crossings[2] = {0, 0}, backCrossings[2] = {0, 0};
  RunInConfiguredSession([&] {
    mine->GetCrossingAndSignature(myFace, theirs, theirFace, KyrSubdBooleanUnset, signs,
                                  crossings);
    theirs->GetCrossingAndSignature(theirFace, mine, myFace, KyrSubdBooleanUnset, back,
                                    backCrossings);
    EXPECT_EQ(CodeOf([&] {
                mine->GetCrossingAndSignature(myFace, neighbour, myFace, KyrSubdBooleanUnset,
                                              signs, crossings);
              }),
              kAbort)
        << "two model edges";
  });
  EXPECT_EQ(crossings[0], kKyrCrossingTransversal);
  EXPECT_EQ(crossings[1], kKyrCrossingTransversal);
  EXPECT_EQ(std::abs(signs[0]), 1);
  EXPECT_EQ(signs[1], -signs[0]);
  EXPECT_EQ(back[0], signs[1]);
  EXPECT_EQ(back[1], signs[0]);
  EXPECT_EQ(CodeOf([&] {
              mine->GetCrossingAndSignature(myFace, theirs, theirFace, KyrSubdBooleanUnset, signs,
                                            crossings);
            }),
            kAbort)
      << "no configuration outside a session";
  EXPECT_TRUE(NoOwedMemberMet());
  SetFactory(nullptr);
}

// The extremities of (0.5,0)-(1,0) already known on (0,0)-(0.5,0): its start is a common model
// vertex; its end is known once a vertex of that model vertex is attached at this edge's start,
// or a vertex of this edge's start is attached at the other edge's end; otherwise the supports
// of the end's model vertex are searched, and (1,0) lies on none of this edge's: it is not known.
TEST_F(KyrSubdEdgeTangencyTest, KnownExtremities_CommonOrAttachedModelVertices) {
  KyrSubdEdge* mine = edges_[0];
  KyrSubdEdge* theirs = edges_[1];
  struct Row {
    const char* name;
    KyrSubdBoundingVertex* holder;  // where a vertex is attached, null for none
    KyrVqCell* itsClass;
    const char* owed;  // the member met, "" for none
    bool endKnown;
  };
  const Row rows[] = {
      {"attached at this start", mine->GetStart(), theirs->GetEnd()->GetClass(), "", true},
      {"attached at the other end", theirs->GetEnd(), mine->GetStart()->GetClass(), "", true},
      {"nothing attached", nullptr, nullptr, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex attached;
    if (row.holder) {
      attached.SetClass(row.itsClass->CastToVertex());
      row.holder->LinkIsoDimContent(&attached, 0);
    }
    KyrPointOnEdgeCurve* first = nullptr;
    KyrPointOnEdgeCurve* second = nullptr;
    EXPECT_EQ(KyrSubdTest::NotYetBuiltMember(
                  [&] { mine->HasAlreadyIntersection(theirs, first, second); }),
              row.owed);
    if (row.holder) {
      row.holder->UnlinkIsoDimContent(&attached, 0);
      attached.SetClass(nullptr);
    }
    if (*row.owed) {
      ForgetOwedMembersMet();
      continue;
    }
    EXPECT_EQ(first, theirs->GetStart()->RetrievePOEC());
    EXPECT_EQ(second, row.endKnown ? theirs->GetEnd()->RetrievePOEC() : nullptr);
  }
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* second = nullptr;
  EXPECT_EQ(CodeOf([&] { mine->HasAlreadyIntersection(nullptr, first, second); }), kAbort);
}

// A confused edge along the split side's right half, whose ends are confusion limits with no
// model vertex of their own: its ends stand on the model vertices of their limits, so it meets
// the left half straight on at (0.5,0), turns the corner at (1,0) and shares nothing with the
// top side, asked from either edge.
TEST_F(KyrSubdEdgeTangencyTest, ConfusedEdge_ItsEndsStandOnTheirLimitsModelVertices) {
  KyrSubdEdge* right = edges_[1];
  KyrVqEdge* model = right->GetVqEdge();
  ASSERT_NE(model, nullptr);
  KyrCurve* line = model->GetCurve()->GetReferenceCurve();
  const KyrCrvParam low = ParamOnLine(right->GetStart(), line);
  const KyrCrvParam high = ParamOnLine(right->GetEnd(), line);
  auto* confused = new KyrSubdConfusedEdge(
      line, factory_.CreatePointOnEdgeCurve(line, low, model->GetCurve()),
      factory_.CreatePointOnEdgeCurve(line, high, model->GetCurve()), KyrSubdBooleanTrue);
  ASSERT_NE(confused->GetStart()->CastToCLV(), nullptr);
  ASSERT_EQ(confused->GetStart()->GetClass(), nullptr) << "a limit has no model vertex of its own";
  confused->GetExtremityLimit(1)->SetClass(right->GetStart()->GetClass()->CastToVertex());
  confused->GetExtremityLimit(-1)->SetClass(right->GetEnd()->GetClass()->CastToVertex());

  struct Row {
    const char* name;
    KyrSubdEdge* first;
    KyrSubdEdge* second;
    int answer;
  };
  const Row rows[] = {
      {"straight on at (0.5,0)", confused, edges_[0], KyrSubdBooleanTrue},
      {"straight on, asked by the loop edge", edges_[0], confused, KyrSubdBooleanTrue},
      {"corner at (1,0)", confused, edges_[2], KyrSubdBooleanFalse},
      {"corner, asked by the loop edge", edges_[2], confused, KyrSubdBooleanFalse},
      {"no common vertex", confused, edges_[3], 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdge* drop = nullptr;
    int answer = -9;
    EXPECT_EQ(CodeOf([&] {
                answer = row.first->IsTangentTo(row.second, KyrSubdBooleanFalse,
                                                KyrSubdBooleanFalse, &drop);
              }),
              0u);
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(drop, nullptr);
  }

  confused->GetExtremityLimit(1)->SetClass(nullptr);
  confused->GetExtremityLimit(-1)->SetClass(nullptr);
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    confused->Destroy(nullptr);
    KyrSubdOccurence* occurrence = confused;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
}

// Two edges of one plane meeting at (1, 0) at a right angle: a corner, unless either is shorter
// than the resolution, whose direction then tells nothing and counts as tangent.
TEST_F(KyrSubdEdgeTangencyTest, DegenerateSide_CountsAsTangent) {
  const double r = GetFactoryResolution();
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  struct Row {
    const char* name;
    double along, up;  // the lengths of the edge ending at (1, 0) and of the one leaving it
    KyrSubdBoolean tangent;
  };
  const Row rows[] = {{"a corner", 1, 1, KyrSubdBooleanFalse},
                      {"the edge leaving it degenerate", 1, r / 2, KyrSubdBooleanTrue},
                      {"the edge reaching it degenerate", r / 2, 1, KyrSubdBooleanTrue}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto segment = [&](KyrSurParam from, KyrSurParam to) {
      KyrPLine* pline = factory_.CreatePLine(plane, from, to);
      KyrEdgeCurve* curve = factory_.CreateEdgeCurve(pline);
      return new KyrSubdEdge(pline, factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve),
                             factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve));
    };
    KyrSubdEdge* reaching = segment(KyrSurParam(1 - row.along, 0), KyrSurParam(1, 0));
    KyrSubdEdge* leaving = segment(KyrSurParam(1, 0), KyrSurParam(1, row.up));
    auto point = [](KyrSubdBoundingVertex* vertex) { return vertex->GetSupportPoint(); };
    EXPECT_EQ(reaching->IsTangent(leaving, point(leaving->GetStart()), point(reaching->GetEnd()),
                                  point(reaching->GetStart()), KyrSubdBooleanFalse),
              row.tangent);
    for (KyrSubdEdge* edge : {reaching, leaving}) {
      edge->Isolate();
      edge->DeleteFromArrays();
      delete edge;
    }
  }
}
