// Bars over confusion limit edges: the two limits that stand for a cutting of a confused face
// are laid as the two cutting bars of the face's graph (the second backward, the first
// forward). A limit edge has no class of its own; its bars are recorded on its limit's model
// edge, each reads its own edge's orientation, and their ends are the connectors' vertices.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdBar.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdGraph.h"
#include "KyrSubdPath.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "subdivision/faces/KyrSubdConfusedSquareFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kNoModelEdge = 0x2000a;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

using KyrSubdBarLimitEdgeTest = KyrSubdConfusedSquareFixture;

// Whatever the cutting's orientation against its model edge and the face's against its
// partner, bar A on the second limit (-1) runs from the end vertex to the start vertex and bar
// B on the first (+1) from the start to the end; the model edge of the cutting holds the record,
// the opposite reads it reversed, and removing the bars clears it.
TEST_F(KyrSubdBarLimitEdgeTest, CuttingBars_OverTheTwoLimits_RunBetweenTheirConnectors) {
  struct Row {
    KyrSubdBoolean cutting;
    KyrSubdBoolean face;
  };
  for (const Row& row : {Row{T, T}, Row{T, F}, Row{F, T}, Row{F, F}}) {
    SCOPED_TRACE(::testing::Message() << "cutting " << row.cutting << " face " << row.face);
    face_->SetOriVsClass(row.face);
    KyrSubdIntersectionEdge* cutting = Cutting(row.cutting);
    KyrVqVertex *start = nullptr, *end = nullptr;
    model_->GetVerticesImpl(&start, &end);
    KyrSubdConnector startConnector;
    KyrSubdConnector endConnector;
    start->LinkGraphObject(&startConnector, 0);
    end->LinkGraphObject(&endConnector, 0);
    KyrSubdEdge* first = nullptr;
    KyrSubdEdge* second = nullptr;
    KyrSubdBar a;
    KyrSubdBar b;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      face_->CreateTwinEdges(cutting, first, second);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      a.SetEdge(second, -1);
      b.SetEdge(first, 1);
      a.SetConnector(&endConnector);
      a._EndConnector = &startConnector;
      b.SetConnector(&startConnector);
      b._EndConnector = &endConnector;
      b.LinkOpposite(&a);

      EXPECT_EQ(model_->GetGraphObject(), &b);
      EXPECT_EQ(a.GetEdgeOrientation(second), -1);
      EXPECT_EQ(b.GetEdgeOrientation(first), 1);
      KyrVqCell* startCell = start;
      KyrVqCell* endCell = end;
      EXPECT_EQ(a.GetExtremityVertex(T)->GetClass(), endCell);
      EXPECT_EQ(a.GetExtremityVertex(F)->GetClass(), startCell);
      EXPECT_EQ(b.GetExtremityVertex(T)->GetClass(), startCell);
      EXPECT_EQ(b.GetExtremityVertex(F)->GetClass(), endCell);
      EXPECT_EQ(a.IsEndVertex(start), T);
      EXPECT_EQ(b.IsEndVertex(end), T);

      b.Remove(1);
      EXPECT_EQ(model_->GetGraphObject(), nullptr);
      a.Remove(1);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    start->UnlinkGraphObject(&startConnector);
    end->UnlinkGraphObject(&endConnector);
    Collect(cutting);
  }
}

// A limit edge that follows no limit has no model edge: a bar refuses it as it refuses any
// edge without one.
TEST_F(KyrSubdBarLimitEdgeTest, LimitEdgeWithoutLimit_IsRefused) {
  auto* limit = new KyrSubdConfusionLimitEdge();
  KyrSubdBar bar;
  EXPECT_EQ(CodeOf([&] { bar.SetEdge(limit, 1); }), kNoModelEdge);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrSubdOccurence* collected = limit;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

// A confused face whose loops hold limit edges that follow their limits (intersection edges on
// model edges of their own): a triangle v0 v1 v2 as the outer loop and, in an inner loop, one
// more limit edge leaving v0.
class KyrSubdConfusedLoopGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    plane_ = KyrTestBrep::PlaneOf(square);
    face_ = new KyrSubdConfusedFace(plane_);
    face_->SetOriVsClass(T);
    const KyrMathPoint p[4] = {KyrMathPoint(0.1, 0.1, 0), KyrMathPoint(0.9, 0.1, 0),
                               KyrMathPoint(0.5, 0.8, 0), KyrMathPoint(0.3, 0.3, 0)};
    outer_ = dynamic_cast<KyrSubdConfusedLoop*>(face_->CreateLoop());
    face_->AddExternalLoop(outer_, 1);
    for (int i = 0; i < 3; ++i) limits_.push_back(Limit(p[i], p[(i + 1) % 3], outer_));
    inner_ = dynamic_cast<KyrSubdConfusedLoop*>(face_->CreateLoop());
    face_->AddInternalLoop(inner_, 1);
    limits_.push_back(Limit(p[0], p[3], inner_));
  }
  void TearDown() override {
    // The intersection edges, which go with the model, let go of their limits; the loops give
    // back their limits and the face goes with its loops.
    for (KyrSubdIntersectionEdge* edge : edges_) edge->DetachConfusionLimits();
    for (KyrSubdConfusedLoop* loop : {outer_, inner_}) loop->IsolateCleaner();
    KyrSubdOccurence* made = face_;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
    SetFactory(nullptr);
  }

  // A limit edge at corner 0 of a new intersection edge from `from` to `to`, appended to `loop`
  // with orientation `inLoop`.
  KyrSubdConfusionLimitEdge* Limit(const KyrMathPoint& from, const KyrMathPoint& to,
                                   KyrVqLoop* loop, KyrVqEdge* model = nullptr,
                                   KyrSubdBoolean inLoop = T) {
    if (!model) model = brep_.Edge(from, to);
    auto* edge = new KyrSubdIntersectionEdge();
    KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model);
    KyrPLine* pline = factory_.CreatePLine(plane_, KyrSurParam(from.GetX(), from.GetY()),
                                           KyrSurParam(to.GetX(), to.GetY()));
    model->GetCurve()->AddCurve(pline);
    edge->SetSupportCurve(pline);
    edge->SetOriVsClass(T);
    edges_.push_back(edge);
    auto* limit = new KyrSubdConfusionLimitEdge(pline, edge->GetStart()->RetrievePOEC(),
                                                edge->GetEnd()->RetrievePOEC());
    limit->SetOriVsClass(T);
    edge->GetStart()->GetClass()->LinkOccurence(limit->GetStart());
    edge->GetEnd()->GetClass()->LinkOccurence(limit->GetEnd());
    edge->AttachConfusionLimit(0, limit, T);
    loop->LinkBoundary(limit, inLoop);
    return limit;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
  KyrSubdConfusedFace* face_ = nullptr;
  KyrSubdConfusedLoop* outer_ = nullptr;
  KyrSubdConfusedLoop* inner_ = nullptr;
  std::vector<KyrSubdConfusionLimitEdge*> limits_;
  std::vector<KyrSubdIntersectionEdge*> edges_;
};

// A vertex of a confused loop counts the limit edges of the confused face meeting there: three
// at v0 give it a connector, two at v1 none.
TEST_F(KyrSubdConfusedLoopGraphTest, Connector_WhereThreeLimitEdgesOfTheFaceMeet) {
  KyrSubdConnector* atV0 = nullptr;
  KyrSubdConnector* atV1 = reinterpret_cast<KyrSubdConnector*>(1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    atV0 = limits_[0]->GetStart()->GetOrCreateConnector();
    atV1 = limits_[1]->GetStart()->GetOrCreateConnector();
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(atV0, nullptr);
  EXPECT_EQ(limits_[0]->GetStart()->GetClass()->CastToVertex()->GetGraphObject(), atV0);
  EXPECT_EQ(atV1, nullptr);
  KyrVqVertex* v0 = limits_[0]->GetStart()->GetClass()->CastToVertex();
  v0->UnlinkGraphObject(atV0);
  delete atV0;
}

// The outer loop of limit edges is laid as one bar through its three edges, recorded on the
// model edges of their limits, closed on one connector at its first vertex.
TEST_F(KyrSubdConfusedLoopGraphTest, OuterLoopOfLimitEdges_IsOneBarOnTheLimitsModelEdges) {
  KyrSubdGraph graph;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    // The inner loop's edge leaves v0: a connector there splits nothing on the outer loop but
    // the bar starts and ends at it.
    outer_->CreateGraphObjects(graph);
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(graph._Paths.GetCount(), 1);
  KyrSubdPath* path = graph._Paths[0];
  ASSERT_EQ(path->GetBarCount(), 1);
  KyrSubdBar* bar = path->GetBar(0);
  ASSERT_EQ(bar->GetEdgeCount(), 3);
  for (int i = 0; i < 3; ++i) {
    KyrSubdEdge* edge = bar->GetEdge(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(edge, limits_[i]);
    auto* model = dynamic_cast<KyrVqEdge*>(limits_[i]->GetLimit()->GetClass());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetGraphObject(), bar);
    EXPECT_EQ(bar->GetEdgeOrientation(edge), 1);
  }
  ASSERT_NE(bar->_StartConnector, nullptr);
  EXPECT_EQ(bar->_StartConnector, bar->_EndConnector);
  EXPECT_EQ(bar->GetExtremityVertex(T), limits_[0]->GetStart());
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) { graph.Clean(); });
}

// A confused loop added to its face reversed (as the copy of a loop of a face running the other
// way is) is walked backward, and its edges run with the material the other way from their
// orientation in the loop: the triangle q0 q2 q1, reversed, is one bar q0 -> q1 -> q2 -> q0
// whose edges all run forward and whose two ends are the vertex of its connector. Read against
// the loop's orientation alone, the bar began at q1 and ended at q2, off its connector.
TEST_F(KyrSubdConfusedLoopGraphTest, ReversedLoopOfLimitEdges_IsOneBarRunningWithTheMaterial) {
  auto* reversed = new KyrSubdConfusedFace(plane_);
  reversed->SetOriVsClass(T);
  auto* loop = dynamic_cast<KyrSubdConfusedLoop*>(reversed->CreateLoop());
  ASSERT_NE(loop, nullptr);
  reversed->AddExternalLoop(loop, -1);
  const KyrMathPoint q[3] = {KyrMathPoint(0.75, 0.25, 0), KyrMathPoint(0.75, 0.75, 0),
                             KyrMathPoint(0.25, 0.75, 0)};
  // In the loop's order q0 -> q2 -> q1 -> q0: each edge runs against the loop.
  KyrSubdConfusionLimitEdge* q20 = Limit(q[2], q[0], loop, nullptr, F);
  KyrSubdConfusionLimitEdge* q12 = Limit(q[1], q[2], loop, nullptr, F);
  KyrSubdConfusionLimitEdge* q01 = Limit(q[0], q[1], loop, nullptr, F);
  KyrSubdGraph graph;
  KyrSubdVertex* ends[2] = {nullptr, nullptr};
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    loop->CreateGraphObjects(graph);
    ASSERT_EQ(graph._Paths.GetCount(), 1);
    ASSERT_EQ(graph._Paths[0]->GetBarCount(), 1);
    KyrSubdBar* bar = graph._Paths[0]->GetBar(0);
    ASSERT_EQ(bar->GetEdgeCount(), 3);
    const KyrSubdConfusionLimitEdge* order[3] = {q01, q12, q20};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(bar->GetEdge(i), order[i]);
      EXPECT_EQ(bar->GetEdgeOrientation(bar->GetEdge(i)), 1);
    }
    ends[0] = bar->GetExtremityVertex(T);
    ends[1] = bar->GetExtremityVertex(F);
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(ends[0], nullptr);
  ASSERT_NE(ends[1], nullptr);
  EXPECT_EQ(ends[0]->GetClass(), q01->GetStart()->GetClass());
  EXPECT_EQ(ends[1]->GetClass(), q01->GetStart()->GetClass());
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) { graph.Clean(); });
  for (KyrSubdIntersectionEdge* edge : edges_) edge->DetachConfusionLimits();
  loop->IsolateCleaner();
  KyrSubdOccurence* made = reversed;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
}

// A confused loop of two limit edges between the same two vertices (a lens of two cuttings on
// model edges of their own) is exported as the outer loop of a new confused face: the two-edge
// check reads the model edges of the limits' intersection edges, which differ (limit edges have
// no model edge of their own, so comparing theirs would find a fault in every such lens).
TEST_F(KyrSubdConfusedLoopGraphTest, LensOfTwoLimitEdges_IsExportedAsAnOuterLoop) {
  auto* lens = new KyrSubdConfusedFace(plane_);
  lens->SetOriVsClass(T);
  auto* loop = dynamic_cast<KyrSubdConfusedLoop*>(lens->CreateLoop());
  ASSERT_NE(loop, nullptr);
  lens->AddExternalLoop(loop, 1);
  const KyrMathPoint from(0.2, 0.6, 0), to(0.7, 0.6, 0);
  Limit(from, to, loop);
  Limit(to, from, loop, KyrTestLooseEdge(brep_, factory_, to, from));
  KyrSubdGraph graph;
  auto* target = new KyrSubdConfusedFace(plane_);
  target->SetOriVsClass(T);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    loop->CreateGraphObjects(graph);
    ASSERT_EQ(graph._Paths.GetCount(), 1);
    // At the build's level, where a path is split into its loops and those are checked.
    KyrTestModel::SessionConfiguration configuration(parameters);
    parameters->_ContainerBody = brep_.Body();
    graph._Paths[0]->ExportLoop(target, 1);
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrVqLoop* exported = target->GetFirstOuterLoop();
  ASSERT_NE(exported, nullptr);
  KyrSubdBoundingEdge* first = exported->GetFirstEdge();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetNextInEdgeDomain()->GetNextInEdgeDomain(), first) << "two edges";
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) { graph.Clean(); });
  // The lens and the target go with their loops, which give back their limits first.
  for (KyrSubdIntersectionEdge* edge : edges_) edge->DetachConfusionLimits();
  for (KyrVqLoop* made : {static_cast<KyrVqLoop*>(loop), exported})
    if (auto* confused = dynamic_cast<KyrSubdConfusedLoop*>(made)) confused->IsolateCleaner();
  for (KyrSubdOccurence* made : {static_cast<KyrSubdOccurence*>(lens),
                                 static_cast<KyrSubdOccurence*>(target)})
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
}

}  // namespace
