// Degenerate engine edges (both extremities on one model vertex, or on two within tolerance) and
// flattened ones (two edges on one pair of model vertices), and the refusal to merge two frozen
// model edges.

#include <gtest/gtest.h>

#include <numbers>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCell.h"
#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class Edge : public KyrSubdEdge {
 public:
  using KyrSubdEdge::KyrSubdEdge;
};

class KyrSubdEdgeDegenerate : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edgeCurve_ = factory_.CreateEdgeCurve(line_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrPointOnEdgeCurve* At(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), edgeCurve_);
  }
  // Runs `work` in a session whose configuration answers `level` for every name.
  template <class Work>
  void AtLevel(int level, Work&& work) {
    RunInConfiguredSession(work, level);
  }
  static void Bind(Edge& e, KyrVqVertex* start, KyrVqVertex* end) {
    start->LinkOccurence(e.GetStart());
    end->LinkOccurence(e.GetEnd());
  }
  static void Release(Edge& e) {
    for (KyrSubdBoundingVertex* vertex : {e.GetStart(), e.GetEnd()})
      if (KyrVqCell* model = vertex->GetClass()) model->RemoveOccurence(vertex, 0);
    e.Isolate();
    e.DeleteFromArrays();
  }
  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdEdgeDegenerate, Elimination_ByClassesThenByConfusedPoints) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* a = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep.Vertex(KyrMathPoint(1, 0, 0));
  const int newer = KyrOrxVersionLevel_EliminateDegeneratedEdge_New;
  struct Row {
    const char* name;
    double end;  // parameter of the end point
    bool sameVertex;
    int level;
    KyrSubdStatus status;
  };
  const Row rows[] = {
      {"TwoVertices", 1e-4, false, newer, KyrSubdStatusKept},
      {"OneVertexNewer", 0.5, true, newer, KyrSubdStatusReplaced},
      {"OneVertexOlderPointsTogether", 1e-4, true, newer - 1, KyrSubdStatusReplaced},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Edge e(line_, At(0.0), At(row.end));
    Bind(e, a, row.sameVertex ? a : b);
    AtLevel(row.level, [&] { EXPECT_EQ(e.EliminateDegeneratedEdge(), row.status); });
    Release(e);
  }
}

// An edge from one model vertex round a circle back to it is a closed edge with a length: it is
// kept at every level, while an arc whose ends are confused along the circle is degenerated, and
// from the newer level on so is any edge of one vertex whose ends lie apart.
TEST_F(KyrSubdEdgeDegenerate, ClosedEdgeRoundACircle_IsKeptAtEveryLevel) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 0.5);
  ASSERT_NE(circle, nullptr);
  KyrEdgeCurve* round = factory_.CreateEdgeCurve(circle);
  KyrTestBrep brep(factory_);
  KyrVqVertex* a = brep.Vertex(KyrMathPoint(0.5, 0, 0));
  const int newer = KyrOrxVersionLevel_EliminateDegeneratedEdge_New;
  struct Row {
    const char* name;
    double from, to;  // angles of the start and end points
    int level;
    KyrSubdStatus status;
  };
  const Row rows[] = {
      {"WholeTurnNewer", 0.0, kTurn, newer, KyrSubdStatusKept},
      {"WholeTurnOlder", 0.0, kTurn, newer - 1, KyrSubdStatusKept},
      {"WholeTurnBackwardsNewer", kTurn, 0.0, newer, KyrSubdStatusKept},
      {"ArcWithinTheResolutionNewer", 0.0, 1e-9, newer, KyrSubdStatusReplaced},
      {"HalfTurnNewer", 0.0, 0.5 * kTurn, newer, KyrSubdStatusReplaced},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Edge e(circle, factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(row.from), round),
           factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(row.to), round));
    Bind(e, a, a);
    AtLevel(row.level, [&] { EXPECT_EQ(e.EliminateDegeneratedEdge(), row.status); });
    Release(e);
  }
}

// The disc of radius 0.5 about the origin of the plane z = 0, bounded by one edge from one
// vertex at angle 0 to itself at `endAngle` along the circle (a whole turn: the disc's own
// circle); answers the engine edge of its loop, `face` its engine face.
KyrSubdBoundingEdge* DiscEdge(KyrGeoFactory& factory, KyrVqBody* body, double endAngle,
                              KyrSubdFace*& face) {
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPCircle* circle = factory.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(0.5, 0),
                                             KyrMathVector2D(0, 0.5));
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(circle);
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
  vertex->SetPoint(factory.CreateMacroPoint(), 1);
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
  edge->SetCurve(curve, 1);
  edge->SetStartVertex(vertex, 1);
  edge->SetEndVertex(vertex, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(endAngle), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(p1);
  KyrVqFace* disc = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
  disc->SetSurface(plane, 1);
  KyrLoop* loop = body->CreateLoop(1);
  disc->AddDomain(loop, 1);
  disc->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, circle);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  face = disc->GetSubdFace();
  return KyrOrxTopologyImpl::GetImplementVqLoop(loop)->GetFirstEdge();
}

// The detection of a degenerate edge in a face's loop counts one flattening of the face for an
// edge whose ends lie on one vertex, but not for the face's own closed circle, which runs round
// its support with a length.
TEST_F(KyrSubdEdgeDegenerate, Detection_CountsNoFlatteningForAClosedCircle) {
  struct Row {
    const char* name;
    double endAngle;
    int16_t flattened;
  };
  const Row rows[] = {{"WholeTurn", 2.0 * std::numbers::pi, 0},
                      {"ArcWithinTheResolution", 1e-9, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrSubdFace* face = nullptr;
    KyrSubdBoundingEdge* edge = DiscEdge(factory_, brep.Body(), row.endAngle, face);
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->GetFlattened(), 0);
    AtLevel(KyrOrxVersionLevel_EliminateDegeneratedEdge_New,
            [&] { edge->_DetectDegeneratedEdge(); });
    EXPECT_EQ(face->GetFlattened(), row.flattened);
  }
}

TEST_F(KyrSubdEdgeDegenerate, EliminationWithinATolerance_NeedsTwoVertices) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* a = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep.Vertex(KyrMathPoint(1, 0, 0));
  Edge e(line_, At(0.0), At(0.05));
  Bind(e, a, b);
  AtLevel(KyrOrxVersionLevel_EliminateDegeneratedEdge_New, [&] {
    EXPECT_EQ(e.EliminateDegeneratedEdge(0.1), KyrSubdStatusReplaced);
    EXPECT_EQ(e.EliminateDegeneratedEdge(0.01), KyrSubdStatusKept);
    EXPECT_EQ(e.IsDegeneratedEdge(0.03), KyrSubdBooleanTrue);  // within twice the tolerance
    EXPECT_EQ(e.IsDegeneratedEdge(0.01), KyrSubdBooleanFalse);
    b->RemoveOccurence(e.GetEnd(), 0);
    a->LinkOccurence(e.GetEnd());
    EXPECT_EQ(CodeOf([&] { e.EliminateDegeneratedEdge(0.1); }), kAbort);
  });
  Release(e);
}

TEST_F(KyrSubdEdgeDegenerate, LogicalFlatten_PairwiseOrCrosswise) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* a = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* c = brep.Vertex(KyrMathPoint(2, 0, 0));
  struct Row {
    const char* name;
    KyrVqVertex *start, *end;
    KyrSubdBoolean flattened;
  };
  const Row rows[] = {{"Pairwise", a, b, KyrSubdBooleanTrue},
                      {"Crosswise", b, a, KyrSubdBooleanTrue},
                      {"OneShared", a, c, KyrSubdBooleanFalse}};
  Edge e(line_, At(0.0), At(1.0));
  Bind(e, a, b);
  for (const Row& row : rows) {
    Edge other(line_, At(0.0), At(1.0));
    Bind(other, row.start, row.end);
    EXPECT_EQ(e.DetectLogicalFlatten(&other), row.flattened) << row.name;
    Release(other);
  }
  Edge bare(line_, At(0.0), At(1.0));
  EXPECT_EQ(CodeOf([&] { e.DetectLogicalFlatten(&bare); }), kAbort);
  EXPECT_EQ(CodeOf([&] { e.DetectLogicalFlatten(nullptr); }), kAbort);
  bare.Isolate();
  bare.DeleteFromArrays();
  Release(e);
}

TEST_F(KyrSubdEdgeDegenerate, TwoFrozenModelEdges_RefuseToMerge) {
  KyrTestBrep brep(factory_);
  KyrVqEdge* first = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* second = brep.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  KyrVqVertex* a = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep.Vertex(KyrMathPoint(1, 0, 0));
  Edge e(line_, At(0.0), At(1.0));
  Edge other(line_, At(0.0), At(1.0));
  Bind(e, a, b);
  Bind(other, a, b);
  e.SetClass(first);
  other.SetClass(second);
  e.SetOriVsClass(KyrSubdBooleanTrue);
  other.SetOriVsClass(KyrSubdBooleanTrue);
  first->SetStateBits(KyrOrxObject::kFrozen1);
  second->SetStateBits(KyrOrxObject::kFrozen1);
  KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
  AtLevel(KyrOrxVersionLevel_EliminateDegeneratedEdge_New, [&] {
    EXPECT_EQ(CodeOf([&] {
                e.CreateFlattenedMergedCurve(&other, KyrSubdBooleanTrue, KyrSubdBooleanFalse,
                                             KyrSubdBooleanTrue, diagnostic, nullptr);
              }),
              kAbort);
    EXPECT_EQ(
        CodeOf([&] { e.GeometricalFlatten(&other, KyrSubdBooleanFalse, diagnostic, nullptr); }),
        kAbort);
  });
  first->ClearStateBits(KyrOrxObject::kFrozen1);
  second->ClearStateBits(KyrOrxObject::kFrozen1);
  // One model edge already: its curve carries both.
  other.SetClass(first);
  EXPECT_EQ(e._CreateFlattenedMergedCurve(&other, KyrSubdBooleanTrue, nullptr, KyrSubdBooleanFalse,
                                          0.0, nullptr, diagnostic, nullptr),
            first->GetCurve());
  e.SetClass(nullptr);
  other.SetClass(nullptr);
  Release(e);
  Release(other);
}
