// The gap of an edge measured within one shell: the curves of the edge's other uses stay out of
// the measure, and a shell that holds only one of the edge's curves has nothing to compare.

#include <gtest/gtest.h>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

// A border edge of the open box, (1,0,0)-(1,1,0), is used by the face z = 0 only; a second use
// of it, an edge curve in no face (as of a wire), lies on a p-line of a plane lifted 4e-4 above z =
// 0. Over all its uses the edge measures the lift; within the open shell only the face's p-line is
// collected, one curve, so the gap is 0 in both modes, where the measure would have answered the
// lift.
TEST(KyrVqEdgeGapInShellTest, AShellHoldingOneOfTheCurvesMeasuresNothing) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrVqShell* open = brep.MakeOpenShell();
  const KyrMathPoint from(1, 0, 0), to(1, 1, 0);
  KyrVqEdge* edge = brep.Edge(from, to);
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(edge->GetNbBoundedCells(brep.BodyItf(), 1), 1);
  EXPECT_EQ(edge->ComputeGap(0), 0.0) << "one use, one curve";

  constexpr double kLift = 4e-4;
  KyrPlane* lifted = factory.CreatePlane(KyrMathPoint(0, 0, kLift), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, 1, 0));
  const bool forwards = brep.RunsFrom(from, to);
  KyrPLine* pline = factory.CreatePLine(lifted, KyrSurParam(1, forwards ? 0 : 1),
                                        KyrSurParam(1, forwards ? 1 : 0));
  ASSERT_TRUE(edge->GetCurve()->AddCurve(pline, KyrMapX()));
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  auto* use = new KyrSubdEdgeCurve();
  use->SetSupportCurve(pline);
  auto* first = new KyrSubdBoundingVertex();
  first->SetSupportPoint(start);
  use->LinkStart(first);
  auto* last = new KyrSubdBoundingVertex();
  last->SetSupportPoint(end);
  use->LinkEnd(last);
  use->SetOriVsClass(KyrSubdBooleanTrue);
  edge->LinkOccurence(use);

  EXPECT_NEAR(edge->ComputeGap(0), kLift, 1e-12) << "both curves measured";
  EXPECT_EQ(edge->ComputeGap(open, 0), 0.0);
  EXPECT_EQ(edge->ComputeGap(open, 1), 0.0);

  use->IsolateAndDelete();
  EXPECT_EQ(edge->ComputeGap(0), 0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdSettingsHooks::Reset();
}

}  // namespace
