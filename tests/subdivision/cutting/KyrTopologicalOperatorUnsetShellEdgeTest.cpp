// Unsetting an edge of another body from the cube's shell: the edge's vertices that no other
// cutting edge holds in the shell lose their own cutting, the others keep it.

#include <gtest/gtest.h>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCutCubeFixture.h"
#include "KyrSubdCutting.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// Two edges of the other body meet at V = (0.5, 0, 0), the middle of the cube edge from
// (0, 0, 0) to (1, 0, 0): `inBottom` runs to (0.5, 0.5, 0) lying in the bottom face, `inFront`
// to (0.5, 0, 0.5) lying in the front face y = 0; V itself is set as a cutting of the cube edge
// in the bottom face.
class KyrTopologicalOperatorUnsetShellEdgeTest : public KyrSubdCutCubeFixture {
 protected:
  void SetUp() override {
    KyrSubdCutCubeFixture::SetUp();
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    KyrVqFace* bottom = solid_.faces[0];
    KyrVqFace* front = solid_.faces[2];
    // Faces of the other body on the cube's planes, whose edges are the two cutting edges.
    KyrVqFace* onBottom = other_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(bottom), origin, y, x,
                                                 {{{0, 0.5}, {0.5, 0.5}, {0.5, 0.8}}});
    KyrVqFace* onFront = other_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(front), origin, x, z,
                                                {{{0.5, 0}, {0.5, 0.5}, {0.8, 0.5}}});
    inBottom_ = other_.Edge(KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 0.5, 0));
    inFront_ = other_.Edge(KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 0, 0.5));
    middle_ = other_.Vertex(KyrMathPoint(0.5, 0, 0));
    KyrPLine* bottomLine = KyrTestBrep::PLineOf(inBottom_, onBottom);
    KyrPLine* frontLine = KyrTestBrep::PLineOf(inFront_, onFront);
    ASSERT_NE(bottomLine, nullptr);
    ASSERT_NE(frontLine, nullptr);
    toolbox_.SetCutting(Bottom(), ItfOf<KyrEdge>(inBottom_), bottomLine);
    toolbox_.SetCutting(ItfOf<KyrFace>(front), ItfOf<KyrEdge>(inFront_), frontLine);
    short orientation = 0;
    KyrEdgeCurve* curve = Edge01()->GetCurve(&orientation);
    KyrPointOnEdgeCurve* at =
        factory_.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.5), curve);
    toolbox_.SetCutting(Bottom(), ItfOf<KyrEdge>(Edge01()), 2, ItfOf<KyrVertex>(middle_), at,
                        nullptr);
    ASSERT_NE(CuttingOfMiddle(), nullptr);
  }
  KyrShell* Shell() { return ItfOf<KyrShell>(solid_.shells[0]); }
  // V's cutting vertex in the cube edge's engine edge of the bottom face, or null.
  KyrSubdVertex* CuttingOfMiddle() {
    int extra = 0;
    return KyrSubdCuttingFindVertexInContainer(Edge01()->GetSubdEdge(Bottom(), 2), middle_,
                                               &extra);
  }

  KyrVqEdge* inBottom_ = nullptr;
  KyrVqEdge* inFront_ = nullptr;
  KyrVqVertex* middle_ = nullptr;
};

// With the edge in the bottom face unset, V still has the edge in the front face cutting the
// shell and keeps its cutting; once that edge is unset too, V loses it.
TEST_F(KyrTopologicalOperatorUnsetShellEdgeTest, VertexKeepsItsCuttingWhileAnotherEdgeCuts) {
  ASSERT_EQ(KyrSubdCuttingCountCuttingEdges(middle_, solid_.shells[0], -1), 2);
  ForgetOwedMembersMet();
  toolbox_.UnsetCutting(Shell(), ItfOf<KyrEdge>(inBottom_));
  EXPECT_EQ(KyrSubdBooleanOperators::IsCutting(nullptr, Shell(), ItfOf<KyrEdge>(inBottom_)), 0);
  EXPECT_EQ(KyrSubdCuttingCountCuttingEdges(middle_, solid_.shells[0], -1), 1);
  EXPECT_NE(CuttingOfMiddle(), nullptr);
  toolbox_.UnsetCutting(Shell(), ItfOf<KyrEdge>(inFront_));
  EXPECT_EQ(KyrSubdCuttingCountCuttingEdges(middle_, solid_.shells[0], -1), 0);
  EXPECT_EQ(CuttingOfMiddle(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
