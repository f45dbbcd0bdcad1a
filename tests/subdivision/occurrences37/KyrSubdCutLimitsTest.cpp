// The cut of an edge occurrence at a cutting vertex that bounds confusion zones: the corner
// limits before and after the vertex, the absorption of the zones by the pieces on either side,
// and the adjacency of the vertices between consecutive pieces of a cut loop edge.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModifiableEdge.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kInternal = 0x2000d;

using Piece = KyrTestModifiableEdge;

class KyrSubdCutLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  // An occurrence of the model edge between bounding vertices of its two model vertices.
  Piece* Occurrence() {
    auto* edge = new Piece();
    KyrVqVertex *start = nullptr, *end = nullptr;
    model_->GetVerticesImpl(&start, &end);
    for (int side = 0; side < 2; ++side) {
      auto* bounding = new KyrSubdBoundingVertex();
      (side == 0 ? start : end)->LinkOccurence(bounding);
      if (side == 0)
        edge->LinkStart(bounding);
      else
        edge->LinkEnd(bounding);
    }
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    model_->LinkOccurence(edge);
    return edge;
  }
  // A cutting vertex of `edge` standing for a new model vertex at `x`.
  KyrSubdIntersectionVertex* Cutting(KyrSubdEdge* edge, double x) {
    auto* cutting = new KyrSubdIntersectionVertex();
    cutting->SetClass(brep_.Vertex(KyrMathPoint(x, 0, 0)));
    cutting->SetPositions(4, 4, 4, 4);
    edge->LinkLowerDimContent(cutting, 0);
    return cutting;
  }
  // `edge` cut on its vertices, in a session of the newest configuration, into `pieces`.
  KyrSubdStatus CutOnVertices(Piece* edge, KyrSubdArrayOccurenceP& pieces) {
    KyrSubdStatus status = KyrSubdStatusUnset;
    RunInConfiguredSession([&] {
      status =
          edge->CutSelfOnVertices(KyrSubdSession::GetParameters(), &pieces, KyrSubdBooleanFalse);
    });
    return status;
  }
  // A confusion zone of the model edge lying on `on`, whose start (`atEnd` false) or end limit
  // vertex has side `side` and sits in corner `corner` of `v`.
  KyrSubdConfusionLimitVertex* Zone(KyrSubdEdge* on, KyrSubdIntersectionVertex* v, int corner,
                                    int side, bool atEnd) {
    auto* zone = new KyrSubdConfusedEdge();
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    model_->LinkOccurence(zone);
    on->LinkIsoDimContent(zone, 0);
    auto* limit = new KyrSubdConfusionLimitVertex();
    if (atEnd)
      zone->LinkEnd(limit);
    else
      zone->LinkStart(limit);
    limit->SetSide(side);
    v->SetConfusionLimit(corner, limit);
    return limit;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
};

}  // namespace

// ---- Corner limits before and after a cutting vertex ---------------------------------------

struct LimitRow {
  const char* name;
  int side;
  bool atEnd;  // the limit ends its zone (the zone lies before the vertex)
  int slot;    // 0 before-first, 1 before-second, 2 after-first, 3 after-second
};
void PrintTo(const LimitRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdCutLimitRows : public KyrSubdCutLimitsTest,
                            public ::testing::WithParamInterface<LimitRow> {};

// Sides 2 and 3 are before the vertex, in that order; sides 1 and 0 after it, in that order.
TEST_P(KyrSubdCutLimitRows, EachSideLandsInItsOwnSlot) {
  const LimitRow& row = GetParam();
  Piece* edge = Occurrence();
  KyrSubdIntersectionVertex* v = Cutting(edge, 5);
  KyrSubdConfusionLimitVertex* limit = Zone(edge, v, row.side, row.side, row.atEnd);
  KyrSubdConfusionLimitVertex* slots[4] = {};
  KyrSubdVertexRetrieveLimitsBefore(v, slots[0], slots[1]);
  KyrSubdVertexRetrieveLimitsAfter(v, slots[2], slots[3]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(slots[i], i == row.slot ? limit : nullptr) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Sides, KyrSubdCutLimitRows,
                         ::testing::Values(LimitRow{"Side2", 2, true, 0},
                                           LimitRow{"Side3", 3, true, 1},
                                           LimitRow{"Side1", 1, false, 2},
                                           LimitRow{"Side0", 0, false, 3}),
                         [](const ::testing::TestParamInfo<LimitRow>& info) {
                           return info.param.name;
                         });

// A limit whose zone lies on another edge than the vertex's container is not the vertex's
// business on this edge; a corner limit whose side is still unset is an internal error.
TEST_F(KyrSubdCutLimitsTest, LimitsOfAZoneElsewhereAreLeftOut_AnUnsetSideRaises) {
  Piece* edge = Occurrence();
  Piece* elsewhere = Occurrence();
  KyrSubdIntersectionVertex* v = Cutting(edge, 5);
  KyrSubdConfusionLimitVertex* mine = Zone(edge, v, 0, 0, false);
  Zone(elsewhere, v, 2, 2, true);
  KyrSubdConfusionLimitVertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  KyrSubdVertexRetrieveLimitsBefore(v, a, b);
  KyrSubdVertexRetrieveLimitsAfter(v, c, d);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(d, mine);

  mine->SetSide(KyrSubdConfusionLimitVertex::kSideUnset);
  EXPECT_EQ(CodeOf([&] { KyrSubdVertexRetrieveLimitsAfter(v, c, d); }), kInternal);
  EXPECT_EQ(CodeOf([&] { KyrSubdVertexRetrieveLimitsBefore(v, a, b); }), kInternal);
}

// ---- Pieces absorbing the zones on either side ---------------------------------------------

// One cutting vertex that ends a zone before it and starts one after it: the first piece takes
// the zone before, the second the zone after, and nothing is left on the cut edge.
TEST_F(KyrSubdCutLimitsTest, ZonesOnBothSidesOfTheCut_AreAbsorbedByTheirPieces) {
  Piece* edge = Occurrence();
  KyrSubdIntersectionVertex* v = Cutting(edge, 5);
  Zone(edge, v, 2, 2, true);
  Zone(edge, v, 0, 0, false);
  ASSERT_EQ(edge->GetIsoDimContentsCount(), 2);
  KyrSubdArrayOccurenceP pieces;
  const KyrSubdStatus status = CutOnVertices(edge, pieces);
  ASSERT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 2);
  EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
  // A piece comes out of the cut without class; each takes the zone's class by absorbing it.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(pieces[i]->GetClass(), model_) << "piece " << i;
}

// Two limits before the vertex (both sides of one junction) cannot be taken by one piece: the
// cut fails and the edge gets its own extremities back.
TEST_F(KyrSubdCutLimitsTest, TwoLimitsBeforeTheVertex_FailTheCutAndRestoreTheEdge) {
  Piece* edge = Occurrence();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  KyrSubdIntersectionVertex* v = Cutting(edge, 5);
  Zone(edge, v, 2, 2, true);
  Zone(edge, v, 3, 3, true);
  KyrSubdArrayOccurenceP pieces;
  unsigned code = 0;
  RunInConfiguredSession([&] {
    code = CodeOf([&] {
      edge->CutSelfOnVertices(KyrSubdSession::GetParameters(), &pieces, KyrSubdBooleanFalse);
    });
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, kInternal);
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_EQ(edge->GetStart(), start);
  EXPECT_EQ(edge->GetEnd(), end);
}

// Two cutting vertices of one class stand at one point, one of them starting a zone that runs to
// the edge's end, or ending a zone that runs from the edge's start. Whatever their order on the
// edge, the cut makes three pieces (the middle one, of no length, between the two vertices): the
// piece after both takes a starting zone, the piece before both (up to the point) an ending one,
// and nothing stays on the cut edge.
struct ClassPairRow {
  const char* name;
  bool zoneStarts;   // the zone starts at the vertex (else it ends there)
  bool atFirst;      // the vertex is the first of the two on the edge
  int taker;         // the piece that takes the zone
};
void PrintTo(const ClassPairRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdCutLimitsClassPairTest : public KyrSubdCutLimitsTest,
                                      public ::testing::WithParamInterface<ClassPairRow> {};

TEST_P(KyrSubdCutLimitsClassPairTest, ZoneAtOneOfTwoVerticesOfAClass_IsTakenByThePieceAround) {
  const ClassPairRow& row = GetParam();
  Piece* edge = Occurrence();
  KyrSubdIntersectionVertex* first = Cutting(edge, 5);
  KyrSubdIntersectionVertex* second = Cutting(edge, 5);
  second->SetClass(first->GetVqVertex());
  // Corner 3 holds a start limit: the corner says nothing of the side.
  if (row.zoneStarts)
    Zone(edge, row.atFirst ? first : second, 3, 0, false);
  else
    Zone(edge, row.atFirst ? first : second, 2, 2, true);
  KyrSubdArrayOccurenceP pieces;
  const KyrSubdStatus status = CutOnVertices(edge, pieces);
  ASSERT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 3);
  EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(pieces[i]->GetClass(), i == row.taker ? model_ : nullptr) << "piece " << i;
  // The pieces without class belong to no model edge, whose clearing would take them: they
  // go here, giving back the model vertices their extremities hold.
  for (int i = 0; i < 3; ++i)
    if (i != row.taker && !pieces[i]->GetClass()) pieces[i]->IsolateAndDelete();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdCutLimitsClassPairTest,
    ::testing::Values(ClassPairRow{"StartingVertexFirst", true, true, 2},
                      ClassPairRow{"StartingVertexSecond", true, false, 2},
                      ClassPairRow{"EndingVertexFirst", false, true, 0},
                      ClassPairRow{"EndingVertexSecond", false, false, 0}),
    [](const ::testing::TestParamInfo<ClassPairRow>& info) { return info.param.name; });

// A zone ending at the point and another starting there, with a third vertex of the class
// between the two: the first piece takes the zone before the point, the last the one after it,
// and the two pieces of no length take none.
TEST_F(KyrSubdCutLimitsTest, ZonesEndingAndStartingAtAClassOfThreeVertices_GoToThePiecesAround) {
  // The order of the ending (E), starting (S) and plain (N) vertices on the edge.
  const char* orders[] = {"ENS", "SNE", "NSE", "SEN"};
  for (const char* order : orders) {
    SCOPED_TRACE(order);
    ForgetOwedMembersMet();
    Piece* edge = Occurrence();
    KyrSubdIntersectionVertex* vertices[3] = {};
    for (int i = 0; i < 3; ++i) {
      vertices[i] = Cutting(edge, 5);
      if (i > 0) vertices[i]->SetClass(vertices[0]->GetVqVertex());
    }
    for (int i = 0; i < 3; ++i) {
      if (order[i] == 'E') Zone(edge, vertices[i], 2, 2, true);
      if (order[i] == 'S') Zone(edge, vertices[i], 0, 0, false);
    }
    KyrSubdArrayOccurenceP pieces;
    const KyrSubdStatus status = CutOnVertices(edge, pieces);
    ASSERT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    ASSERT_EQ(pieces.GetCount(), 4);
    EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(pieces[i]->GetClass(), i == 0 || i == 3 ? model_ : nullptr) << "piece " << i;
    // The pieces without class belong to no model edge, whose clearing would take them: they
    // go here, giving back the model vertices their extremities hold.
    for (int i = 1; i < 3; ++i)
      if (!pieces[i]->GetClass()) pieces[i]->IsolateAndDelete();
  }
}

// ---- Vertices between consecutive pieces of a loop edge --------------------------------------

struct AdjacencyRow {
  const char* name;
  bool newer;  // the level of the adjacency of consecutive pieces is reached
};
void PrintTo(const AdjacencyRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdCutAdjacencyRows : public KyrSubdCutLimitsTest,
                                public ::testing::WithParamInterface<AdjacencyRow> {
 protected:
  void TearDown() override {
    KyrOrxVersionningHooks::Unforce(kSwitch);
    KyrReadOnceHooks::ForgetAll();
    KyrSubdCutLimitsTest::TearDown();
  }
  static constexpr const char* kSwitch = "Fillet_UpdateAdjacentBoundingVertex";
};

// A cube edge cut at a multi-confused vertex gets twin vertices between its pieces. In a face
// that nothing cuts otherwise, the end of each piece and the start of the next one along the loop
// become adjacent vertices: from the level of the switch on by matching the pieces alone, below
// it by completing the whole loop again.
TEST_P(KyrSubdCutAdjacencyRows, ConsecutivePiecesOfABareFace_ShareAnAdjacentVertex) {
  const AdjacencyRow& row = GetParam();
  KyrOrxVersionningHooks::Force(kSwitch, row.newer ? 0 : 31999);
  KyrReadOnceHooks::ForgetAll();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_GT(model->GetSubdEdgesCount(), 0);
  KyrSubdEdgeCurve* curve = model->GetSubdEdges()[0]->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  ASSERT_NE(curve->RetrieveEdgeDomain(), nullptr);
  auto* cutting = new KyrSubdIntersectionVertex();
  cutting->SetClass(brep_.Vertex(KyrMathPoint(0.5, 0, 0)));
  cutting->SetPositions(4, 4, 4, 4);
  cutting->SetMultiConfused(KyrSubdBooleanTrue);
  curve->LinkLowerDimContent(cutting, 0);
  // A junction of the loop away from the cut edge, its adjacency undone: only the completion of
  // the whole loop would make it again.
  KyrSubdBoundingEdge* far = curve->GetNextInEdgeDomain();
  ASSERT_NE(far, nullptr);
  KyrSubdBoundingEdge* farNext = far->GetNextInEdgeDomain();
  ASSERT_NE(farNext, nullptr);
  ASSERT_NE(farNext, curve);
  KyrSubdBoundingVertex *farStart = nullptr, *farEnd = nullptr;
  far->RetrieveLimitsVsEdgeDomain(farStart, farEnd);
  ASSERT_NE(farEnd, nullptr);
  ASSERT_NE(farEnd->GetAdjacentVertex(), nullptr);
  farEnd->SetAdjacentVertex(nullptr);

  KyrSubdArrayOccurenceP pieces;
  KyrSubdArrayVqEdgeP made;
  KyrSubdStatus shared = KyrSubdStatusUnset;
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    KyrSubdSession::GetParameters()->_CurrentShell = cube.shells[0];
    for (int i = 0; i < 2; ++i) made.Add(brep_.Edge(KyrMathPoint(i, 1, 0), KyrMathPoint(i, 2, 0)));
    EXPECT_EQ(curve->CutOccurence(curve, 1, &made, shared, &pieces), KyrSubdStatusReplaced);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 2);
  KyrSubdBoundingEdge* first = pieces[0]->CastToBoundingEdge();
  KyrSubdBoundingEdge* second = pieces[1]->CastToBoundingEdge();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The successor along the loop may be either piece, by the sense of the edge in it.
  KyrSubdBoundingEdge* a = first->GetNextInEdgeDomain() == second ? first : second;
  KyrSubdBoundingEdge* b = a == first ? second : first;
  KyrSubdBoundingVertex *aStart = nullptr, *aEnd = nullptr, *bStart = nullptr, *bEnd = nullptr;
  a->RetrieveLimitsVsEdgeDomain(aStart, aEnd);
  b->RetrieveLimitsVsEdgeDomain(bStart, bEnd);
  ASSERT_NE(aEnd, nullptr);
  ASSERT_NE(bStart, nullptr);
  ASSERT_NE(aEnd->GetTwinData(), nullptr) << "twin vertices stand for a multi-confused vertex";
  EXPECT_EQ(aEnd->GetAdjacentVertex(), bStart);
  EXPECT_EQ(bStart->GetAdjacentVertex(), aEnd);
  if (row.newer)
    EXPECT_EQ(farEnd->GetAdjacentVertex(), nullptr) << "only the pieces are matched";
  else
    EXPECT_NE(farEnd->GetAdjacentVertex(), nullptr) << "the whole loop is completed again";
  KyrSubdOccurence* replaced = curve;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(replaced);
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrSubdCutAdjacencyRows,
                         ::testing::Values(AdjacencyRow{"FromTheSwitch", true},
                                           AdjacencyRow{"BelowTheSwitch", false}),
                         [](const ::testing::TestParamInfo<AdjacencyRow>& info) {
                           return info.param.name;
                         });
