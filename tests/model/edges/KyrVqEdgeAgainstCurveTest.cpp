// An edge of a face given a new curve that runs along it or against it, then its p-curve on the
// face: the edge keeps its ends and its side on the face, its use on the face runs along the new
// p-curve from the vertex where the p-curve starts, and each engine vertex of the use holds the
// point at its own place.

#include <gtest/gtest.h>

#include <utility>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqBody.h"
#include "KyrLoop.h"
#include "KyrVqVertex.h"

namespace {

bool Near(const KyrMathPoint& a, const KyrMathPoint& b) { return a.DistanceTo(b) < 1e-9; }

// The cube's edge from (0,0,0) to (1,0,0) on its face z = 0 takes a new line with its p-line on
// the face's plane, both from `from` to `to`, with the orientation that keeps its ends; the
// p-line is then set on the face with its points in the p-line's sense.
TEST(KyrVqEdgeAgainstCurveTest, NewCurveThenPCurveOnTheFace_KeepsEndsSideAndLoop) {
  for (const bool against : {false, true}) {
    SCOPED_TRACE(against ? "new curve against the edge" : "new curve along the edge");
    KyrOrxnullHooks::Reset();
    KyrNotYetBuiltHooks::Reset();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const auto faces = brep.MakeUnitCube();
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrFace* face = static_cast<KyrFace*>(faces[0]->GetInterface());
    KyrPLine* old = KyrTestBrep::PLineOf(edge, faces[0]);
    ASSERT_NE(old, nullptr);
    const short side = edge->GetSideOnFace(face);
    ASSERT_TRUE(side == 1 || side == -1);
    KyrVqVertex* startVertex = nullptr;
    KyrVqVertex* endVertex = nullptr;
    edge->GetVerticesImpl(&startVertex, &endVertex);
    const KyrMathPoint start = edge->GetStartPointOnEdgeCurve()->GetMathPoint();
    const KyrMathPoint end = edge->GetEndPointOnEdgeCurve()->GetMathPoint();

    // The plane's parameters of the edge's ends, read on the old p-line.
    KyrSurParam atStart = old->GetStartParam();
    KyrSurParam atEnd = old->GetEndParam();
    if (!Near(old->EvalPoint(KyrCrvParam(0)), start)) std::swap(atStart, atEnd);
    const KyrMathPoint from = against ? end : start;
    const KyrMathPoint to = against ? start : end;
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(factory.CreateLine(from, to));
    KyrPLine* pline = factory.CreatePLine(old->GetSurface(), against ? atEnd : atStart,
                                          against ? atStart : atEnd);
    ASSERT_TRUE(curve->AddCurve(pline));
    ASSERT_EQ(curve->GetOrientation(pline), 1);
    KyrPointOnEdgeCurve* atFrom =
        factory.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* atTo =
        factory.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(1), curve);

    const short orientation = against ? -1 : 1;
    edge->SetCurve(curve, orientation);
    edge->SetGeometryOnFace(face, side, pline, atFrom, atTo);

    // The edge keeps its ends, on the new curve.
    ASSERT_EQ(edge->GetGeometryOrientation(), orientation);
    ASSERT_TRUE(edge->GetStartPointOnEdgeCurve() && edge->GetEndPointOnEdgeCurve());
    EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), against ? atTo : atFrom);
    EXPECT_EQ(edge->GetEndPointOnEdgeCurve(), against ? atFrom : atTo);
    EXPECT_TRUE(Near(edge->GetStartPointOnEdgeCurve()->GetMathPoint(), start));
    EXPECT_TRUE(Near(edge->GetEndPointOnEdgeCurve()->GetMathPoint(), end));
    // Its use on the face runs along the p-line, from the vertex where the p-line starts, and
    // the edge keeps its side on the face.
    KyrSubdBoundingEdge* use = edge->GetSubdEdge(face, 2);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->ReturnPCurve(), pline);
    EXPECT_EQ(use->GetOriVsClass(), KyrSubdBooleanTrue);
    ASSERT_TRUE(use->GetStart() && use->GetEnd());
    EXPECT_EQ(use->GetStart()->GetVqVertex(), against ? endVertex : startVertex);
    EXPECT_EQ(use->GetEnd()->GetVqVertex(), against ? startVertex : endVertex);
    // Each engine vertex of the use holds the point where it stands (the edge's end points are
    // handed to the use's vertices through the edge's orientation on its curve).
    EXPECT_EQ(use->GetStart()->RetrievePOEC(), atFrom);
    EXPECT_EQ(use->GetEnd()->RetrievePOEC(), atTo);
    EXPECT_EQ(edge->GetSideOnFace(face), side);
    // The p-curve read back: its sense against the edge, the parameters of the edge's ends.
    short sense = 9;
    KyrCrvParam first;
    KyrCrvParam last;
    EXPECT_EQ(edge->GetGeometryOnFace(face, side, &sense, &first, &last), pline);
    EXPECT_EQ(sense, orientation);
    EXPECT_TRUE(Near(pline->EvalPoint(first), from));
    EXPECT_TRUE(Near(pline->EvalPoint(last), to));
    // The loop still closes round the face through the edge, both ways.
    KyrEdge* current = static_cast<KyrEdge*>(edge->GetInterface());
    short currentSide = side;
    for (int step = 0; step < 4; ++step) {
      KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(current);
      ASSERT_NE(vq, nullptr);
      KyrEdge* next = nullptr;
      short nextSide = 9;
      vq->GetNextInLoop(currentSide, face, next, &nextSide);
      ASSERT_NE(next, nullptr) << "step " << step;
      KyrEdge* back = nullptr;
      short backSide = 9;
      KyrOrxTopologyImpl::GetImplementVqEdge(next)->GetPreviousInLoop(nextSide, face, back,
                                                                       &backSide);
      EXPECT_EQ(back, current) << "step " << step;
      EXPECT_EQ(backSide, currentSide) << "step " << step;
      current = next;
      currentSide = nextSide;
    }
    EXPECT_EQ(current, edge->GetInterface());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
  }
}

// A loop made of three edges, the first made either way and given a new curve along it or
// against it: each use reads back the orientation it was added with, and the engine chain runs
// round the loop (each engine edge ends where the next starts), whichever way the edge runs on
// its curve.
TEST(KyrVqEdgeAgainstCurveTest, LoopOfAnEdgeAgainstItsCurve_KeepsUsesAndChain) {
  struct Row {
    const char* name;
    bool madeBackwards;  // the first edge made from (1,0,0) to (0,0,0), used -1
    bool against;        // its new curve runs against it
  };
  const Row rows[] = {{"along, curve along", false, false},
                      {"along, curve against", false, true},
                      {"backwards, curve along", true, false},
                      {"backwards, curve against", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrNotYetBuiltHooks::Reset();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrMathPoint p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0);
    KyrVqEdge* first = row.madeBackwards ? brep.Edge(p1, p0) : brep.Edge(p0, p1);
    const KyrMathPoint from = row.madeBackwards ? p1 : p0;
    const KyrMathPoint to = row.madeBackwards ? p0 : p1;
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(
        row.against ? factory.CreateLine(to, from) : factory.CreateLine(from, to));
    first->SetCurve(curve, row.against ? -1 : 1);
    ASSERT_EQ(first->GetGeometryOrientation(), row.against ? -1 : 1);
    const std::pair<KyrVqEdge*, short> uses[] = {
        {first, row.madeBackwards ? -1 : 1}, {brep.Edge(p1, p2), 1}, {brep.Edge(p2, p0), 1}};
    KyrVqLoop* loop = KyrOrxTopologyImpl::GetImplementVqLoop(brep.Body()->CreateLoop(1));
    ASSERT_NE(loop, nullptr);
    for (const auto& [edge, o] : uses) loop->AddCellImpl(edge, o);

    ASSERT_EQ(loop->GetNbCellUses(), 3);
    for (int i = 1; i <= 3; ++i) {
      short o = 0;
      EXPECT_EQ(loop->GetCell(i, &o), uses[i - 1].first->GetInterface()) << "use " << i;
      EXPECT_EQ(o, uses[i - 1].second) << "use " << i;
    }
    KyrSubdBoundingEdge* start = loop->GetFirstEdge();
    ASSERT_NE(start, nullptr);
    KyrSubdBoundingEdge* current = start;
    for (int i = 0; i < 3; ++i) {
      KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(current);
      ASSERT_NE(next, nullptr);
      KyrSubdBoundingVertex *ignored = nullptr, *end = nullptr, *nextStart = nullptr;
      current->RetrieveLimitsVsEdgeDomain(ignored, end);
      next->RetrieveLimitsVsEdgeDomain(nextStart, ignored);
      EXPECT_EQ(end->GetClass(), nextStart->GetClass()) << "after use " << i + 1;
      current = next;
    }
    EXPECT_EQ(current, start);
    EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
  }
}

}  // namespace
