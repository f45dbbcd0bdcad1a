// The gap criterion of a loop on a cylinder: the limits of its vertices are read in the
// cylinder's parameters, and a limit on the seam meets the one a turn away across the seam.

#include <gtest/gtest.h>

#include <numbers>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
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

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

class KyrVqLoopCylinderGapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::SetFactory(&factory_);
    ForgetOwedMembersMet();
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    cylinder_ = factory_.CreateCylinder(axis, 1.0);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    ::SetFactory(nullptr);
  }

  KyrVqVertex* Vertex() {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(Body()->CreateVertex());
    v->SetPoint(factory_.CreateMacroPoint(), 1);
    return v;
  }
  // An edge on the edge curve of `line` (a p-line of the cylinder, 0 to 1) from `from` to `to`.
  KyrVqEdge* Edge(KyrPLine* line, KyrVqVertex* from, KyrVqVertex* to, KyrEdgeCurve*& curve) {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(Body()->CreateEdge());
    curve = factory_.CreateEdgeCurve(line);
    e->SetCurve(curve, 1);
    e->SetStartVertex(from, 1);
    e->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return e;
  }
  // A face on the cylinder with one loop of the `count` edge uses (edge, orientation, p-curve).
  KyrVqLoop* Loop(int count, KyrVqEdge* const* edges, const short* orientations,
                  KyrPLine* const* pcurves) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(Body()->CreateFace());
    face->SetSurface(cylinder_, 1);
    KyrLoop* loop = Body()->CreateLoop(1);
    face->AddDomain(loop, 1);
    for (int i = 0; i < count; ++i)
      face->AddBoundingCell(static_cast<KyrCell*>(edges[i]->GetInterface()), orientations[i], loop,
                            pcurves[i]);
    KyrVqLoop* vq = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
    vq->Done();
    return vq;
  }
  KyrVqBody* Body() { return brep_.Body(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrCylinder* cylinder_ = nullptr;
};

// A circle closed on one vertex runs from angle 0 to a turn: its two limits meet in space and
// lie a turn apart in the parameters. From the closed-surface level on the end limit is read
// across the seam and no gap edge is made; below it the loop gets one.
TEST_F(KyrVqLoopCylinderGapTest,
       Hermetise_OfACircleClosedOnItsSeamVertexMakesAGapOnlyBelowTheLevel) {
  const struct {
    const char* name;
    int level;
    int gaps;
  } cases[] = {{"current level", kKyrOrxCurrentVersionLevel, 0},
               {"below the closed-surface level",
                KyrOrxVersionLevel_Compatible_VirtualEdgeOnClosedSurface - 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyrVqVertex* v = Vertex();
    KyrPLine* line = factory_.CreatePLine(cylinder_, KyrSurParam(0, 1), KyrSurParam(kTurn, 1));
    KyrEdgeCurve* curve = nullptr;
    KyrVqEdge* circle = Edge(line, v, v, curve);
    const short orientation = 1;
    KyrVqLoop* loop = Loop(1, &circle, &orientation, &line);
    auto* configuration = new KyrSoftwareConfiguration(c.level);
    loop->Hermetise(configuration);
    configuration->Release();
    EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanTrue);
    EXPECT_EQ(loop->GetNbGaps(), c.gaps);
    loop->Dishermetise();
  }
}

// The lateral loop of a closed cylinder: the bottom circle, the seam at a turn, the top circle
// backwards and the seam at 0 backwards. Every corner meets the next edge on the same side of
// the seam: no limit is read across it and no gap edge is made.
TEST_F(KyrVqLoopCylinderGapTest, Hermetise_OfTheLateralLoopMakesNoGapAtTheCornersOfTheSeam) {
  KyrVqVertex* low = Vertex();
  KyrVqVertex* high = Vertex();
  KyrPLine* bottomLine = factory_.CreatePLine(cylinder_, KyrSurParam(0, 0), KyrSurParam(kTurn, 0));
  KyrPLine* topLine = factory_.CreatePLine(cylinder_, KyrSurParam(0, 1), KyrSurParam(kTurn, 1));
  KyrPLine* seamAt0 = factory_.CreatePLine(cylinder_, KyrSurParam(0, 0), KyrSurParam(0, 1));
  KyrPLine* seamAtTurn =
      factory_.CreatePLine(cylinder_, KyrSurParam(kTurn, 0), KyrSurParam(kTurn, 1));
  KyrEdgeCurve* bottomCurve = nullptr;
  KyrEdgeCurve* topCurve = nullptr;
  KyrEdgeCurve* seamCurve = nullptr;
  KyrVqEdge* bottom = Edge(bottomLine, low, low, bottomCurve);
  KyrVqEdge* top = Edge(topLine, high, high, topCurve);
  KyrVqEdge* seam = Edge(seamAt0, low, high, seamCurve);
  ASSERT_TRUE(seamCurve->AddCurve(seamAtTurn));
  KyrVqEdge* const edges[] = {bottom, seam, top, seam};
  const short orientations[] = {1, 1, -1, -1};
  KyrPLine* const pcurves[] = {bottomLine, seamAtTurn, topLine, seamAt0};
  KyrVqLoop* loop = Loop(4, edges, orientations, pcurves);
  loop->Hermetise(nullptr);
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanTrue);
  EXPECT_EQ(loop->GetNbGaps(), 0);
  EXPECT_EQ(loop->GetNbEdges(), 4);
  loop->Dishermetise();
}

}  // namespace
