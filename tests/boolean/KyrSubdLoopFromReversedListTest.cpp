// A loop filled from lists of curves: a list whose orientation is FALSE is taken last entry
// first, each of its edges run against its curve.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMapX.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

// The square of the plane z = 0 with a corner at (0.5, 0) on its bottom side: its five edges run
// counter-clockwise. A new loop is filled clockwise from four lists, each of orientation FALSE:
// the left side, the top, the right side and the bottom, whose list holds its two edges in the
// order of their curves ((0, 0)-(0.5, 0), then (0.5, 0)-(1, 0)) on one p-line along the whole
// side. The bottom list is taken last edge first: the loop reads left, top, right, then
// (0.5, 0)-(1, 0) and (0, 0)-(0.5, 0), each against its curve.
TEST(KyrSubdLoopFromReversedList, FillLoopWithEdgesFromCurveLists_AFalseListLastEntryFirst) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  {
    KyrTestBrep brep(factory);
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrPlane* plane = factory.CreatePlane(origin, u, v);
    KyrVqFace* square =
        brep.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}});
    auto edge = [&](double x0, double y0, double x1, double y1) {
      return brep.Edge(KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0));
    };
    KyrVqEdge* bottomA = edge(0, 0, 0.5, 0);
    KyrVqEdge* bottomB = edge(0.5, 0, 1, 0);
    KyrVqEdge* right = edge(1, 0, 1, 1);
    KyrVqEdge* top = edge(1, 1, 0, 1);
    KyrVqEdge* left = edge(0, 1, 0, 0);
    KyrSubdArrayVqEdgeP leftList, topList, rightList, bottomList;
    leftList.Add(left);
    topList.Add(top);
    rightList.Add(right);
    bottomList.Add(bottomA);
    bottomList.Add(bottomB);
    const KyrSubdArrayVqEdgeP* lists[4] = {&leftList, &topList, &rightList, &bottomList};
    KyrSubdArrayPCurveP pcurves;
    pcurves.Add(KyrTestBrep::PLineOf(left, square));
    pcurves.Add(KyrTestBrep::PLineOf(top, square));
    pcurves.Add(KyrTestBrep::PLineOf(right, square));
    KyrPLine* side = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    // Each half reads its curve's parameter on the side's p-line at half the rate.
    ASSERT_TRUE(bottomA->GetCurve()->AddCurve(side, KyrMapX(0.5, 0)));
    ASSERT_TRUE(bottomB->GetCurve()->AddCurve(side, KyrMapX(0.5, 0.5)));
    pcurves.Add(side);
    KyrSubdArrayBoolean orientations;
    for (int i = 0; i < 4; ++i) orientations.Add(KyrSubdBooleanFalse);
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
    face->SetSurface(plane, 1);
    KyrLoop* itf = brep.Body()->CreateLoop(1);
    face->AddDomain(itf, 1);
    KyrVqLoop* loop = KyrOrxTopologyImpl::GetImplementVqLoop(itf);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdBooleanOperators::FillLoopWithEdgesFromCurveLists(configuration, loop, lists, 4, pcurves,
                                                             orientations, factory.GetResolution(),
                                                             nullptr, nullptr);
    configuration->Release();
    ASSERT_EQ(loop->GetNbEdges(), 5);
    const std::vector<KyrVqEdge*> expected{left, top, right, bottomB, bottomA};
    KyrSubdBoundingEdge* each = loop->GetFirstEdge();
    for (std::size_t i = 0; i < expected.size(); ++i, each = loop->GetNextEdgeInDomain(each)) {
      ASSERT_NE(each, nullptr);
      EXPECT_EQ(each->GetVqEdge(), expected[i]) << i;
      EXPECT_EQ(each->GetOriVsEdgeDomain(), KyrSubdBooleanFalse) << i;
    }
    EXPECT_EQ(each, loop->GetFirstEdge()) << "the ring closes after five edges";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
