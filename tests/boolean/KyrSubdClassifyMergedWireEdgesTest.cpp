// The sorting of merged edges whose engine edges do not all lie on loops with p-curves: only an
// edge with a single engine edge on a wire makes a wire edge; one with engine edges on two wires,
// or on loops and a wire, or on a loop without p-curve, is neither a loop edge nor a wire edge.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSimplifiedCurves.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqWire.h"

namespace {

struct ClassifyRow {
  const char* name;
  int wires;   // copies of the test wire laid in the body
  bool cube;   // the closed cube is made first, so the edge also bounds two of its faces
  int engine;  // engine edges of the edge (0,0,0)-(1,0,0)
  int loopEdges;
  int runs;
};

}  // namespace

TEST(KyrSubdClassifyMergedWireEdges, OnlyASingleWireEngineEdgeMakesAWireEdge) {
  ForgetOwedMembersMet();
  const ClassifyRow rows[] = {
      {"one wire", 1, false, 1, 0, 1},
      {"two wires", 2, false, 2, 0, 0},
      {"a cube edge on a wire too", 1, true, 3, 0, 0},
      {"a cube edge", 0, true, 2, 1, 0},
  };
  for (const ClassifyRow& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    if (row.cube) brep.MakeClosedCube();
    for (int i = 0; i < row.wires; ++i) brep.MakeWire();
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_EQ(edge->GetSubdEdgesCount(), row.engine);
    KyrSubdArrayVqEdgeP edges, loopEdges;
    KyrSubdArrayArrayVqEdgePP runs;
    edges.Add(edge);
    KyrSubdBooleanOperators::ClassifyMergedEdges(edges, loopEdges, runs);
    EXPECT_EQ(loopEdges.GetCount(), row.loopEdges);
    EXPECT_EQ(runs.GetCount(), row.runs);
    if (runs.GetCount() == 1) {
      ASSERT_EQ(runs[0]->GetCount(), 1);
      EXPECT_EQ((*runs[0])[0], edge);
    }
    for (int i = 0; i < runs.GetCount(); ++i) delete runs[i];
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge whose one engine edge lies in a face's loop but on the edge's edge curve rather than a
// p-curve is neither a loop edge nor a wire edge; on the edge's line (a curve of the plane's
// space, not a p-curve) neither.
TEST(KyrSubdClassifyMergedWireEdges, ALoopUseOnAnEdgeCurveIsNeither) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face).at(0);
  for (bool onEdgeCurve : {true, false}) {
    SCOPED_TRACE(onEdgeCurve ? "on the edge curve" : "on the line");
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 5, 0), KyrMathPoint(onEdgeCurve ? 1 : 2, 5, 0));
    ASSERT_EQ(edge->GetSubdEdgesCount(), 0);
    KyrEdgeCurve* curve = edge->GetCurve();
    KyrCurve* geometry = onEdgeCurve ? static_cast<KyrCurve*>(curve) : curve->GetCurve(1);
    auto* use = new KyrSubdEdgeCurve(
        geometry, factory.CreatePointOnEdgeCurve(curve->GetCurve(1), KyrCrvParam(0), curve),
        factory.CreatePointOnEdgeCurve(curve->GetCurve(1), KyrCrvParam(1), curve));
    edge->LinkOccurence(use);
    use->SetEdgeDomain(loop);
    ASSERT_EQ(edge->GetSubdEdgesCount(), 1);
    KyrSubdArrayVqEdgeP edges, loopEdges;
    KyrSubdArrayArrayVqEdgePP runs;
    edges.Add(edge);
    KyrSubdBooleanOperators::ClassifyMergedEdges(edges, loopEdges, runs);
    EXPECT_EQ(loopEdges.GetCount(), 0);
    EXPECT_EQ(runs.GetCount(), 0);
    for (int i = 0; i < runs.GetCount(); ++i) delete runs[i];
    use->SetEdgeDomain(nullptr);  // the loop never listed it
    use->IsolateAndDelete();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The simplified curves of a cube edge and of an edge whose one engine edge is an intersection
// edge, not an edge curve: the second makes no new curve and adds nothing to the outputs; the
// cube edge makes its entry in every output.
TEST(KyrSubdClassifyMergedWireEdges, CalculateSimplifiedCurves_AnEdgeWithoutNewCurveAddsNothing) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqEdge* cubeEdge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* bare = brep.Edge(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 5, 0));
  KyrEdgeCurve* curve = bare->GetCurve();
  auto* inter = new KyrSubdIntersectionEdge(
      curve->GetCurve(1), factory.CreatePointOnEdgeCurve(curve->GetCurve(1), KyrCrvParam(0), curve),
      factory.CreatePointOnEdgeCurve(curve->GetCurve(1), KyrCrvParam(1), curve));
  bare->LinkOccurence(inter);
  struct Row {
    const char* name;
    std::vector<KyrVqEdge*> edges;
    int entries;
  };
  for (const Row& row :
       {Row{"the edge alone", {bare}, 0}, Row{"with the cube edge", {bare, cubeEdge}, 1}}) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayVqEdgeP edges;
    for (KyrVqEdge* edge : row.edges) edges.Add(edge);
    KyrSubdSimplifiedCurves results;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      KyrSubdBooleanOperators::CalculateSimplifiedCurves(edges, results, 0);
    });
    ASSERT_EQ(results.Size(), row.entries);
    EXPECT_EQ(results.curves.Size(), row.entries);
    EXPECT_EQ(results.starts.Size(), row.entries);
    EXPECT_EQ(results.ends.Size(), row.entries);
    EXPECT_EQ(results.firstCurves.Size(), row.entries);
    EXPECT_EQ(results.secondCurves.Size(), row.entries);
    if (row.entries == 1) {
      EXPECT_EQ(results.edges[0], cubeEdge);
    }
  }
  inter->IsolateAndDelete();
  EXPECT_TRUE(NoOwedMemberMet());
}
