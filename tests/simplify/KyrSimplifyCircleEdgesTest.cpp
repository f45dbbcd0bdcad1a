// Edges along arcs of one circle merged by the edge step of the domain simplifier: the edge they
// become lies on the faces they bounded through p-curves of its new edge curve on those faces'
// own surfaces.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrDomain* Itf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

class KyrSimplifyCircleEdgesTest : public KyrSimplifyTest {
 protected:
  ~KyrSimplifyCircleEdgesTest() override { configuration_->Release(); }

  // A vertex with an empty macro point.
  KyrVqVertex* MakeVertex() {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
    vertex->SetPoint(factory_.CreateMacroPoint(), 1);
    return vertex;
  }
  // The edge from `from` to `to` along the circle from the angle a0 to a1: its edge curve is the
  // cylinder's p-line over that stretch of its parallel, with the plane's p-circle as second
  // curve; the vertices' points take its points at both ends.
  KyrVqEdge* MakeArcEdge(KyrCylinder* cylinder, KyrPlane* plane, double a0, double a1,
                         KyrVqVertex* from, KyrVqVertex* to) {
    KyrPLine* pline = factory_.CreatePLine(cylinder, KyrSurParam(a0, 0), KyrSurParam(a1, 0));
    KyrPCircle* pcircle = factory_.CreatePCircle(plane, KyrSurParam(1, 1), KyrMathVector2D(0.4, 0),
                                                 KyrMathVector2D(0, 0.4));
    EXPECT_TRUE(pline && pcircle);
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(pline);
    EXPECT_TRUE(curve->AddCurve(pcircle, KyrMapX(a1 - a0, a0)));
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    edge->SetCurve(curve, 1);
    edge->SetStartVertex(from, 1);
    edge->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    pcircles_.push_back(pcircle);
    return edge;
  }
  // The edge step of the domain simplifier in `domain` over `cells`, at the newest level.
  void RunEdgeStep(KyrVqDomain* domain, std::initializer_list<KyrCell*> cells) {
    KyrCellHashTable candidates;
    for (KyrCell* cell : cells) candidates.Insert(cell);
    KyrTopData data(configuration_, &journal_);
    const short level = static_cast<short>(configuration_->GetOrxLevel(""));
    KyrSimplifyDomainOperator step(&factory_, &data, brep_.BodyItf(), Itf(domain), &candidates,
                                   nullptr, nullptr, &resolution_, level, 0, 1, 0, 0);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(step.Run(), 0); }), "");
  }

  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  double resolution_ = 1e-6;
  std::vector<KyrPCircle*> pcircles_;
};

// A square of the plane z = 0 pierced by a hole of radius 0.4 about (1, 1), bounded by its two
// halves (angles 0 to pi and pi to 2 pi). Their edge curves, concatenated across the vertex at
// angle pi, become one that holds a p-circle on the square's plane.
TEST_F(KyrSimplifyCircleEdgesTest, HalvesOfAHole_ConcatenatedCurveKeepsTheirPCurveOnThePlane) {
  KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrPlane* plane = KyrTestBrep::PlaneOf(square);
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(1, 1, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(axis, 0.4);
  ASSERT_TRUE(plane && cylinder);
  KyrVqVertex* east = MakeVertex();
  KyrVqVertex* west = MakeVertex();
  KyrVqEdge* north = MakeArcEdge(cylinder, plane, 0, KyrPI, east, west);
  KyrVqEdge* south = MakeArcEdge(cylinder, plane, KyrPI, 2 * KyrPI, west, east);
  KyrLoop* loop = brep_.Body()->CreateLoop(-1);
  square->AddDomain(loop, -1);
  auto* face = static_cast<KyrFace*>(Itf(square));
  square->AddBoundingCell(Itf(north), -1, loop, pcircles_[0]);
  square->AddBoundingCell(Itf(south), -1, loop, pcircles_[1]);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(square, 1);
  brep_.Body()->AddDomain(Itf(shell), 3);

  KyrEdgeCurve* formerCurve = north->GetCurve();
  RunEdgeStep(shell, {Itf(west)});

  // The halves cover the whole closed curve: they merge into one edge that closes on the vertex
  // that stays, east, running one whole turn, on the concatenated edge curve; on the square it
  // reads its p-curve there: a p-circle of the square's plane running along the hole's circle.
  KyrVqLoop* kept = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->GetNbCellUses(), 1);
  KyrVqEdge* merged = kept->GetCellImpl(1, nullptr)->CastToEdge();
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, north);
  EXPECT_NE(merged, south);
  KyrVqVertex *first = nullptr, *last = nullptr;
  merged->GetVerticesImpl(&first, &last);
  EXPECT_EQ(first, east);
  EXPECT_EQ(last, east);
  KyrEdgeCurve* curve = merged->GetCurve();
  ASSERT_TRUE(curve);
  EXPECT_NE(curve, formerCurve);
  KyrPCurve* onSquare = merged->GetGeometryOnFace(face, -1);
  ASSERT_TRUE(onSquare);
  EXPECT_EQ(onSquare->GetSurface(), plane);
  EXPECT_TRUE(curve->HasCurve(onSquare));
  EXPECT_TRUE(dynamic_cast<KyrPCircle*>(onSquare));
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  merged->GetVerticesPointsOnEdgeCurve(&start, &end);
  ASSERT_TRUE(start && end);
  KyrCrvParam t0, t1;
  ASSERT_TRUE(start->GetParam(onSquare, t0));
  ASSERT_TRUE(end->GetParam(onSquare, t1));
  EXPECT_NEAR(std::fabs(t1.GetParam() - t0.GetParam()), 2 * KyrPI, 1e-9);
  for (double fraction : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    SCOPED_TRACE(fraction);
    const KyrMathPoint point = onSquare->EvalPoint(
        KyrCrvParam(t0.GetParam() + fraction * (t1.GetParam() - t0.GetParam())));
    EXPECT_NEAR(point.DistanceTo(KyrMathPoint(1, 1, 0)), 0.4, 1e-9);
    EXPECT_NEAR(point.GetZ(), 0.0, 1e-9);
    if (fraction == 0.0 || fraction == 1.0) {
      EXPECT_LT(point.DistanceTo(KyrMathPoint(1.4, 1, 0)), 1e-9);
    }
  }
}

}  // namespace
