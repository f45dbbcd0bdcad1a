// Degenerate engine edges (both extremities on one model vertex, or on two within tolerance) and
// flattened ones (two edges on one pair of model vertices), and the refusal to merge two frozen
// model edges.

#include <gtest/gtest.h>

#include <numbers>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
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
