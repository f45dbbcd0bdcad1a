// Before an intersection edge is destroyed with an array, the intersection vertices held by the
// twin data of its ends are collected into that array.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

TEST(KyrSubdIECleanEndsTest, EndReports_AreCollectedOnceWhenTheEdgeIsLinked) {
  struct Row {
    const char* name;
    bool linked;        // the edge has its `_Inter`
    bool shared;        // both ends' twin data name one intersection vertex
    bool startModel;    // the start has a model vertex
    unsigned code;      // the error raised (0: none)
    int collected;      // entries of the array afterwards
  };
  const Row rows[] = {
      {"linked", true, false, true, 0, 2},
      {"linked, one vertex at both ends", true, true, true, 0, 1},
      {"not linked, no projection", false, false, true, 0, 0},
      {"start without model vertex", true, false, false, kAbort, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrSubdIntersectionVertex first, other;
    KyrSubdIntersectionVertex* second = row.shared ? &first : &other;
    KyrSubdIntersectionEdge edge, linked;
    KyrSubdBoundingVertex start, end;
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    if (row.linked) {
      edge.SetInter(&linked);
      linked.SetInter(&edge);
    }
    if (row.startModel) start.SetClass(brep.Vertex(KyrMathPoint(0, 0, 0)));
    end.SetClass(brep.Vertex(KyrMathPoint(1, 0, 0)));
    start.CreateTwinData();
    end.CreateTwinData();
    start.GetTwinData()->SetInter(&first);
    end.GetTwinData()->SetInter(second);

    KyrSubdArrayOccurenceP reports;
    const unsigned code = KyrTestModel::SubdCodeOf([&] { edge.CleanEndVertices(&reports); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(code, row.code);
    ASSERT_EQ(reports.GetCount(), row.collected);
    if (row.collected > 0) {
      EXPECT_EQ(reports[0], &first);
    }
    if (row.collected > 1) {
      EXPECT_EQ(reports[1], second);
    }
    if (row.collected > 0) {
      // A second pass adds nothing.
      edge.CleanEndVertices(&reports);
      EXPECT_EQ(reports.GetCount(), row.collected);
    }
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge.CleanEndVertices(nullptr); }), kAbort);

    start.GetTwinData()->SetInter(nullptr);
    end.GetTwinData()->SetInter(nullptr);
    edge.SetInter(nullptr);
    linked.SetInter(nullptr);
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
    start.SetClass(nullptr);
    end.SetClass(nullptr);
  }
}

}  // namespace

namespace {

// A destruction with an array collects the end reports of a linked edge before it unhooks them;
// an end report that nothing else holds is collected with the edge and leaves the array, so that
// the caller is never handed a dead vertex.
TEST(KyrSubdIECleanEndsTest, DestroyWithAnArray_CollectsTheEndReportsFirst) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  auto* first = new KyrSubdIntersectionVertex();
  auto* second = new KyrSubdIntersectionVertex();
  auto* edge = new KyrSubdIntersectionEdge();
  auto* linked = new KyrSubdIntersectionEdge();
  edge->SetInter(linked);
  linked->SetInter(edge);
  // The ends go with the edge, as the destruction of a pair hands them on.
  auto* start = new KyrSubdBoundingVertex();
  auto* end = new KyrSubdBoundingVertex();
  edge->LinkStart(start);
  edge->LinkEnd(end);
  start->SetClass(brep.Vertex(KyrMathPoint(0, 0, 0)));
  end->SetClass(brep.Vertex(KyrMathPoint(1, 0, 0)));
  start->CreateTwinData();
  end->CreateTwinData();
  start->GetTwinData()->SetInter(first);
  end->GetTwinData()->SetInter(second);
  first->SetBoundingLink(1, start);
  second->SetBoundingLink(-1, end);
  KyrSubdBoundingVertex holder;
  first->SetBoundingLink(-1, &holder);  // held elsewhere: it survives the destruction
  KyrSubdArrayOccurenceP reports;
  edge->Destroy(&reports);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(reports.GetCount(), 1);
  EXPECT_EQ(reports[0], first);
  EXPECT_EQ(reports.Find(second), -1);
  EXPECT_EQ(edge->GetInter(), nullptr);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(first));
  first->ClearBoundingLink(-1);
  KyrSubdOccurence* kept = first;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(kept);
  KyrSubdOccurence* collected = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

}  // namespace
