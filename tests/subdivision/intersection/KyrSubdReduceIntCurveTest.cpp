// Reduction of a shared intersection curve: one reduced curve per interval in interval order,
// each keeping the parameter numbers of the curve it reduces; a failed reduction gives nothing;
// points move onto a reduced curve at the same number.

#include <gtest/gtest.h>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCurve.h"
#include "KyrMathDirection.h"
#include "KyrMathInterval.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdReduceIntCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrMacroPoint.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

/// The intersection curve of the planes z = 0 and y = 0 along the x axis from (-1, 0, 0) to
/// (3, 0, 0), as p-lines on each plane.
KyrIntersectionCurve* MakeAxisCurve(KyrGeoFactory& factory) {
  KyrPLine* plines[2] = {};
  const KyrMathVector normals[2] = {KyrMathVector(0, 0, 1), KyrMathVector(0, 1, 0)};
  const KyrMathPoint a(-1, 0, 0), b(3, 0, 0);
  for (int i = 0; i < 2; ++i) {
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(normals[i]));
    KyrSurParam pa, pb;
    plane->InvertPoint(a, pa);
    plane->InvertPoint(b, pb);
    plines[i] = factory.CreatePLine(plane, pa, pb);
  }
  return factory.CreateIntersectionCurve(plines[0], plines[1]);
}

/// The axis curve reduced to [0.25, 0.75]; the list is freed with the fixture.
struct ReducedAxis {
  ReducedAxis() : curve(MakeAxisCurve(factory)) {
    KyrMathInterval interval(0.25, 0.75);
    list = KyrSubdReduceIntCurve(&factory, nullptr, curve, 1, &interval);
    if (list) reduced = (*list)[1];
  }
  ~ReducedAxis() { delete list; }
  ReducedAxis(const ReducedAxis&) = delete;
  ReducedAxis& operator=(const ReducedAxis&) = delete;
  KyrGeoFactory factory;
  KyrIntersectionCurve* curve = nullptr;
  KyrSubdReducedCurveList* list = nullptr;
  KyrIntersectionCurve* reduced = nullptr;
};

TEST(KyrSubdReduceIntCurve, OneReducedCurvePerIntervalInOrder_KeepingTheParameters) {
  KyrGeoFactory factory;
  KyrIntersectionCurve* curve = MakeAxisCurve(factory);
  ASSERT_NE(curve, nullptr);
  KyrMathInterval intervals[] = {{0.5, 0.75}, {0.0, 0.25}, {0.25, 0.5}};
  KyrSubdReducedCurveList* list = KyrSubdReduceIntCurve(&factory, nullptr, curve, 3, intervals);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    KyrIntersectionCurve* reduced = (*list)[i];
    ASSERT_NE(reduced, nullptr);
    EXPECT_NE(reduced, curve);
    const KyrMathInterval& interval = intervals[i - 1];
    for (double t : {interval.GetLow(), 0.5 * (interval.GetLow() + interval.GetHigh()),
                     interval.GetHigh()}) {
      EXPECT_LT(reduced->EvalPoint(KyrCrvParam(t)).DistanceTo(curve->EvalPoint(KyrCrvParam(t))),
                1e-12);
    }
  }
  // The caller's intervals are left as they were.
  EXPECT_EQ(intervals[0].GetLow(), 0.5);
  EXPECT_EQ(intervals[2].GetHigh(), 0.5);
  delete list;
}

TEST(KyrSubdReduceIntCurve, NoCurveOrFailedReduction_GivesNoListAndLeavesTheCurve) {
  KyrGeoFactory factory;
  KyrMathInterval interval(0.0, 0.5);
  EXPECT_EQ(KyrSubdReduceIntCurve(&factory, nullptr, nullptr, 1, &interval), nullptr);

  KyrIntersectionCurve* curve = MakeAxisCurve(factory);
  const int members = curve->GetNumberOfCurves();
  const int objects = factory.Size();
  // An interval no longer than the resolution fails the whole reduction.
  KyrMathInterval intervals[] = {{0.0, 0.5}, {0.6, 0.6 + 1e-9}};
  EXPECT_EQ(KyrSubdReduceIntCurve(&factory, nullptr, curve, 2, intervals), nullptr);
  EXPECT_EQ(factory.Size(), objects);
  EXPECT_EQ(curve->GetNumberOfCurves(), members);
}

TEST(KyrSubdReduceIntCurve, TransferredPointKeepsItsNumberAndPlace) {
  ReducedAxis axis;
  ASSERT_NE(axis.reduced, nullptr);
  KyrGeoFactory& factory = axis.factory;
  KyrIntersectionCurve* curve = axis.curve;
  KyrIntersectionCurve* reduced = axis.reduced;
  for (double t : {0.25, 0.4, 0.75}) {
    SCOPED_TRACE(t);
    KyrPointOnEdgeCurve* point = factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(t), curve);
    ASSERT_NE(point, nullptr);
    KyrPointOnEdgeCurve* moved = KyrSubdTransferPOECToCurve(&factory, point, reduced);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetEdgeCurve(), reduced);
    EXPECT_NEAR(moved->GetParam().GetParam(), t, 1e-12);
    EXPECT_LT(moved->GetMathPoint().DistanceTo(point->GetMathPoint()), 1e-12);
  }
}

// An engine edge moved onto a reduced curve takes the p-curve on its own surface; its ends take
// the two new points in the order of their parameters there, so that an edge running against
// the model edge keeps its orientation.
TEST(KyrSubdReduceIntCurve, MovedEngineEdge_TakesItsSurfacesPCurveAndKeepsItsOrientation) {
  ReducedAxis axis;
  ASSERT_NE(axis.reduced, nullptr);
  KyrGeoFactory& factory = axis.factory;
  KyrIntersectionCurve* curve = axis.curve;
  KyrIntersectionCurve* reduced = axis.reduced;
  KyrPCurve* pcurves[2] = {static_cast<KyrPCurve*>(reduced->GetCurve(1)),
                           static_cast<KyrPCurve*>(reduced->GetCurve(2))};
  KyrPointOnEdgeCurve* low = factory.CreatePointOnEdgeCurve(reduced, KyrCrvParam(0.25), reduced);
  KyrPointOnEdgeCurve* high = factory.CreatePointOnEdgeCurve(reduced, KyrCrvParam(0.75), reduced);
  ASSERT_NE(low, nullptr);
  ASSERT_NE(high, nullptr);
  struct Row {
    const char* name;
    int surface;  // index of the member whose surface the edge lies on
    bool forward;  // the model edge's start is the lower parameter
  };
  for (const Row& row : {Row{"Forward", 0, true}, Row{"Reversed", 0, false},
                         Row{"OnTheOtherSurface", 1, true}}) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurve edge;
    KyrSubdBoundingVertex start, end;
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    edge.SetSupportCurve(static_cast<KyrPCurve*>(curve->GetCurve(row.surface + 1)));
    KyrPointOnEdgeCurve* p1 = row.forward ? low : high;
    KyrPointOnEdgeCurve* p2 = row.forward ? high : low;
    KyrSubdMoveSubdEdgeToReducedCurve(&edge, pcurves, 2, p1, p2);
    EXPECT_EQ(edge.GetSupportCurve(), pcurves[row.surface]);
    // The engine edge's start stays at the lower parameter of its p-curve.
    EXPECT_EQ(start.GetSupportPoint(), low);
    EXPECT_EQ(end.GetSupportPoint(), high);
    start.SetSupportPoint(nullptr);
    end.SetSupportPoint(nullptr);
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
  KyrSubdMoveSubdEdgeToReducedCurve(nullptr, pcurves, 2, low, high);  // nothing to move
  {
    // No p-curve of the reduced curve on the edge's surface, or an edge without ends: refused.
    KyrSubdEdgeCurve edge;
    KyrSubdBoundingVertex start, end;
    edge.SetSupportCurve(static_cast<KyrPCurve*>(curve->GetCurve(2)));
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { KyrSubdMoveSubdEdgeToReducedCurve(&edge, pcurves, 2, low, high); }),
              0x2000du);
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { KyrSubdMoveSubdEdgeToReducedCurve(&edge, pcurves, 1, low, high); }),
              0x2000du);
    EXPECT_EQ(start.GetSupportPoint(), nullptr);
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
}

// A model edge using [0.25, 0.75] of a long intersection curve moves onto its reduced curve:
// its curve, both end points at their old numbers, its vertices' macro points, and the engine
// edge on each surface.
TEST(KyrSubdReduceIntCurve, MovedModelEdge_TakesTheReducedCurveWithItsPointsAndEngineEdges) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrIntersectionCurve* curve = MakeAxisCurve(factory);
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrPointOnEdgeCurve* oldStart = factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.25), curve);
  KyrPointOnEdgeCurve* oldEnd = factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.75), curve);
  edge->SetCurve(curve, 1);
  edge->SetVerticesPointsOnEdgeCurve(oldStart, oldEnd);
  KyrVqVertex* startVertex = nullptr;
  KyrVqVertex* endVertex = nullptr;
  edge->GetVerticesImpl(&startVertex, &endVertex);
  auto* startMacro = static_cast<KyrMacroPoint*>(startVertex->GetPoint());
  auto* endMacro = static_cast<KyrMacroPoint*>(endVertex->GetPoint());
  startMacro->AddPoint(oldStart);
  endMacro->AddPoint(oldEnd);

  // Two engine edges of the model edge, one on each surface.
  KyrSubdEdgeCurve forward, backward;
  KyrSubdBoundingVertex ends[4];
  KyrSubdEdgeCurve* engines[2] = {&forward, &backward};
  for (int i = 0; i < 2; ++i) {
    engines[i]->SetSupportCurve(static_cast<KyrPCurve*>(curve->GetCurve(i + 1)));
    engines[i]->LinkStart(&ends[2 * i]);
    engines[i]->LinkEnd(&ends[2 * i + 1]);
    edge->LinkOccurence(engines[i]);
  }

  KyrMathInterval interval;
  {
    KyrCrvParam a, b;
    edge->GetVerticesParamsOnEdgeCurve(&a, &b);
    interval = KyrMathInterval(a.GetParam(), b.GetParam());
  }
  KyrSubdReducedCurveList* list = KyrSubdReduceIntCurve(&factory, nullptr, curve, 1, &interval);
  ASSERT_NE(list, nullptr);
  KyrIntersectionCurve* reduced = (*list)[1];
  KyrVqEdge* edges[1] = {edge};
  KyrIntersectionCurve* curves[1] = {reduced};
  KyrSubdMoveEdgesToReducedCurves(&factory, nullptr, edges, curves, 1);

  short orientation = 0;
  EXPECT_EQ(edge->GetCurve(&orientation), reduced);
  EXPECT_EQ(orientation, 1);
  KyrPointOnEdgeCurve* newStart = edge->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* newEnd = edge->GetEndPointOnEdgeCurve();
  ASSERT_NE(newStart, oldStart);
  ASSERT_NE(newEnd, oldEnd);
  EXPECT_EQ(newStart->GetEdgeCurve(), reduced);
  EXPECT_NEAR(newStart->GetParam().GetParam(), 0.25, 1e-12);
  EXPECT_NEAR(newEnd->GetParam().GetParam(), 0.75, 1e-12);
  EXPECT_LT(newStart->GetMathPoint().DistanceTo(oldStart->GetMathPoint()), 1e-12);
  EXPECT_GT(startMacro->Locate(newStart), 0);
  EXPECT_GT(endMacro->Locate(newEnd), 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(engines[i]->GetSupportCurve(), reduced->GetCurve(i + 1));
    EXPECT_EQ(ends[2 * i].GetSupportPoint(), newStart);
    EXPECT_EQ(ends[2 * i + 1].GetSupportPoint(), newEnd);
  }
  for (int i = 0; i < 2; ++i) {
    edge->RemoveOccurence(engines[i], 0);
    for (int k : {2 * i, 2 * i + 1}) ends[k].SetSupportPoint(nullptr);
    engines[i]->SetStart(nullptr);
    engines[i]->SetEnd(nullptr);
  }
  delete list;
}

}  // namespace
