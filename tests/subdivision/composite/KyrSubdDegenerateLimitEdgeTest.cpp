// A confusion limit edge whose two ends fall on one model vertex (the piece a cut leaves between
// two cutting vertices of one class at one point): its confused face learns that it is
// flattened, so that the face's flattening destroys the edge before the face is cut, and the
// destruction closes the chains over the point.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCollectingSession.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestHeldCells.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

using KyrSubdCompositeTest::Attach;
using KyrSubdCompositeTest::Collect;
using KyrSubdCompositeTest::InCollectingSession;
using KyrSubdCompositeTest::LiveCounts;

KyrSubdBoundingVertex* TwinOf(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* data = vertex ? vertex->GetTwinData() : nullptr;
  return data ? data->GetTwin() : nullptr;
}

// A vertex with twin data, made the twin of `vertex` (which gets twin data when it has none).
KyrSubdBoundingVertex* NewTwinOf(KyrSubdBoundingVertex* vertex) {
  auto* twin = new KyrSubdBoundingVertex;
  twin->CreateTwinData();
  if (!vertex->GetTwinData()) vertex->CreateTwinData();
  vertex->LinkTwin(twin);
  return twin;
}

}  // namespace

// The degenerate-edge detection of a limit edge reaches the confused face that owns its loop:
// ends on one model vertex raise its flattened count by one, ends on two model vertices leave
// it as it is.
TEST(KyrSubdDegenerateLimitEdge, Detection_RaisesTheConfusedFacesFlattenedCount) {
  struct Row {
    const char* name;
    bool oneVertex;
    int flattened;
  } rows[] = {{"ends on one model vertex", true, 1}, {"ends on two model vertices", false, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep{factory};
    KyrTestModel::HeldCells held;
    KyrVqVertex* here = held(brep.Vertex(KyrMathPoint(0, 0, 0)));
    KyrVqVertex* there = held(brep.Vertex(KyrMathPoint(1, 0, 0)));
    auto* face = new KyrSubdConfusedFace(nullptr);
    auto* loop = new KyrSubdConfusedLoop(&factory);
    loop->SetFace(face);
    auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    loop->LinkBoundary(edge, T);
    edge->GetStart()->SetClass(here);
    edge->GetEnd()->SetClass(row.oneVertex ? here : there);
    ASSERT_EQ(face->GetFlattened(), 0);
    edge->_DetectDegeneratedEdge();
    EXPECT_EQ(face->GetFlattened(), row.flattened);
    EXPECT_TRUE(NoOwedMemberMet());

    edge->GetStart()->SetClass(nullptr);
    edge->GetEnd()->SetClass(nullptr);
    loop->SetFace(nullptr);
    EXPECT_EQ(loop->IsolateCleaner(), T);
    Collect(face);
  }
}

// Ends that stand on no model vertex share none: an edge whose ends have no model vertex, or
// only one of them, is no degenerate edge and leaves the face's flattened count as it is.
TEST(KyrSubdDegenerateLimitEdge, Detection_EndsWithoutModelVertexShareNone) {
  struct Row {
    const char* name;
    bool startOnVertex;
  } rows[] = {{"neither end on a model vertex", false}, {"only the start on one", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep{factory};
    KyrTestModel::HeldCells held;
    KyrVqVertex* here = held(brep.Vertex(KyrMathPoint(0, 0, 0)));
    auto* face = new KyrSubdConfusedFace(nullptr);
    auto* loop = new KyrSubdConfusedLoop(&factory);
    loop->SetFace(face);
    auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    loop->LinkBoundary(edge, T);
    if (row.startOnVertex) edge->GetStart()->SetClass(here);
    edge->_DetectDegeneratedEdge();
    EXPECT_EQ(face->GetFlattened(), 0);
    EXPECT_TRUE(NoOwedMemberMet());

    edge->GetStart()->SetClass(nullptr);
    loop->SetFace(nullptr);
    EXPECT_EQ(loop->IsolateCleaner(), T);
    Collect(face);
  }
}

// A degenerate limit edge destroyed in a confused face's flattening: its limit and the edge
// itself each stood between two twin pairs at the point; the vertices across them become twins,
// and the edge's own end vertices go with it. A neighbour that has found another twin keeps it.
TEST(KyrSubdDegenerateLimitEdge, Destruction_ClosesTheTwinsOverThePoint) {
  struct Row {
    const char* name;
    bool neighbourTaken;
  } rows[] = {{"free neighbours", false}, {"a neighbour already twinned", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const LiveCounts live({"KyrSubdIntersectionEdge", "KyrSubdConfusionLimitEdge"});
    KyrGeoFactory factory;
    auto* loop = new KyrSubdConfusedLoop(&factory);
    InCollectingSession([&] {
      auto* limit = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      loop->LinkBoundary(edge, T);
      Attach(limit, 1, edge);
      KyrSubdBoundingVertex* limitBefore = NewTwinOf(limit->GetStart());
      KyrSubdBoundingVertex* limitAfter = NewTwinOf(limit->GetEnd());
      KyrSubdBoundingVertex* ownBefore = NewTwinOf(edge->GetStart());
      KyrSubdBoundingVertex* ownAfter = NewTwinOf(edge->GetEnd());
      KyrSubdBoundingVertex* ownStart = edge->GetStart();
      KyrSubdBoundingVertex* ownEnd = edge->GetEnd();
      KyrSubdBoundingVertex* elsewhere = nullptr;
      if (row.neighbourTaken) {
        // The limit's far neighbour is another vertex's twin once the limit goes.
        elsewhere = new KyrSubdBoundingVertex;
        elsewhere->CreateTwinData();
      }

      if (elsewhere) {
        limit->GetEnd()->LinkTwin(nullptr);
        limitAfter->LinkTwin(elsewhere);
      }
      edge->DestroyDegeneratedEdge(nullptr);
      EXPECT_EQ(edge->GetLimit(), nullptr);
      EXPECT_EQ(edge->RetrieveEdgeDomain(), nullptr);
      EXPECT_EQ(limit->IsContainedInGlobalGarbageCollector(), T);
      EXPECT_EQ(TwinOf(limitBefore), row.neighbourTaken ? nullptr : limitAfter);
      EXPECT_EQ(TwinOf(limitAfter), row.neighbourTaken ? elsewhere : limitBefore);
      EXPECT_EQ(TwinOf(ownBefore), ownAfter);
      EXPECT_EQ(TwinOf(ownAfter), ownBefore);
      EXPECT_EQ(ownStart->IsContainedInGlobalGarbageCollector(), T);
      EXPECT_EQ(ownEnd->IsContainedInGlobalGarbageCollector(), T);
      EXPECT_TRUE(NoOwedMemberMet());

      for (KyrSubdBoundingVertex* vertex : {limitBefore, limitAfter, ownBefore, ownAfter})
        vertex->LinkTwin(nullptr);
      for (KyrSubdBoundingVertex* vertex : {limitBefore, limitAfter, ownBefore, ownAfter}) {
        vertex->Isolate();
        Collect(vertex);
      }
      if (elsewhere) {
        elsewhere->Isolate();
        Collect(elsewhere);
      }
      Collect(edge);
    });
    live.ExpectSame();
  }
}

// A degenerate limit edge and its confused partner cover one stretch; a partner whose limit runs
// between two model vertices is a broken pairing. Its destruction refuses it before anything
// moves: the edge keeps its limit and its partner, the partner its limit, and nothing is
// collected.
TEST(KyrSubdDegenerateLimitEdge, Destruction_RefusesAConfusionRunningBetweenTwoVertices) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  const LiveCounts live({"KyrSubdIntersectionEdge", "KyrSubdConfusionLimitEdge"});
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestModel::HeldCells held;
  KyrVqVertex* here = held(brep.Vertex(KyrMathPoint(0, 0, 0)));
  KyrVqVertex* there = held(brep.Vertex(KyrMathPoint(1, 0, 0)));
  InCollectingSession([&] {
    auto* limit = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    Attach(limit, 1, edge);
    auto* partnerLimit = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    auto* partner = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    Attach(partnerLimit, 2, partner);
    KyrSubdBoundingVertex* classed[] = {edge->GetStart(), edge->GetEnd(),
                                        partnerLimit->GetStart(), partnerLimit->GetEnd()};
    KyrVqVertex* classes[] = {here, here, here, there};
    for (int i = 0; i < 4; ++i) classed[i]->SetClass(classes[i]);
    edge->SetConfusedEdge(partner);
    partner->SetConfusedEdge(edge);

    EXPECT_EQ(KyrSubdTest::CodeOf([&] { edge->DestroyDegeneratedEdge(nullptr); }), 0x2000cu);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(edge->GetLimit(), limit);
    EXPECT_EQ(edge->GetConfusedEdge(), partner);
    EXPECT_EQ(partner->GetConfusedEdge(), edge);
    EXPECT_EQ(partner->GetLimit(), partnerLimit);
    for (KyrSubdOccurence* kept : std::initializer_list<KyrSubdOccurence*>{
             edge, partner, limit, partnerLimit, edge->GetStart(), edge->GetEnd()})
      EXPECT_NE(kept->IsContainedInGlobalGarbageCollector(), T);

    edge->SetConfusedEdge(nullptr);
    partner->SetConfusedEdge(nullptr);
    for (KyrSubdBoundingVertex* vertex : classed) vertex->SetClass(nullptr);
    for (KyrSubdOccurence* dead :
         std::initializer_list<KyrSubdOccurence*>{edge, partner, limit, partnerLimit}) {
      dead->Isolate();
      Collect(dead);
    }
  });
  live.ExpectSame();
}
