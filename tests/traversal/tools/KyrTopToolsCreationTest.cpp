// Small bodies and edges made for other operators, points on edges and shells, the exact
// parameter box of a face and the locks of the geometry under a topology.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCircle.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrCrvParam.h"
#include "KyrShell.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrVqLoop.h"
#include "KyrLoop.h"
#include "KyrMathBox.h"

namespace {

KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }
KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrTopToolsCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Without copy the new body's wire holds the very edge of the cube; missing edge, or body and
// factory, gives null.
TEST_F(KyrTopToolsCreationTest, CreateBodyMonoWireMonoEdge_SharesTheEdge) {
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrBody* body = KyrTopTools::CreateBodyMonoWireMonoEdge(EdgeItf(edge), &factory_, nullptr, 0);
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body, brep_.BodyItf());
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrListPtrKyrCell edges;
  vqBody->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], static_cast<KyrCell*>(EdgeItf(edge)));
  EXPECT_EQ(KyrTopTools::CreateBodyMonoWireMonoEdge(nullptr, &factory_, nullptr, 0), nullptr);
  EXPECT_EQ(KyrTopTools::CreateBodyMonoWireMonoEdge(EdgeItf(edge), nullptr, nullptr, 0),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With copy, the wire holds a new edge on a clone of the edge's line, from the same start to
// the same end.
TEST_F(KyrTopToolsCreationTest, CreateBodyMonoWireMonoEdge_CopiesTheGeometry) {
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrBody* body = KyrTopTools::CreateBodyMonoWireMonoEdge(EdgeItf(edge), &factory_, nullptr, 1);
  ASSERT_NE(body, nullptr);
  KyrListPtrKyrCell edges;
  KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 1);
  auto* copy = static_cast<KyrEdge*>(edges[1]);
  EXPECT_NE(copy, EdgeItf(edge));
  KyrVqEdge* vqCopy = KyrOrxTopologyImpl::GetImplementVqEdge(copy);
  ASSERT_NE(vqCopy->GetCurve(), nullptr);
  EXPECT_NE(vqCopy->GetCurve(), edge->GetCurve());
  EXPECT_NE(vqCopy->GetCurve()->GetReferenceCurve(), edge->GetCurve()->GetReferenceCurve());
  // The edge's line runs from its start vertex: the copy runs the same way.
  ASSERT_TRUE(edge->GetStartPointOnEdgeCurve()->GetParam().GetParam() <
              edge->GetEndPointOnEdgeCurve()->GetParam().GetParam());
  KyrMathPoint from;
  KyrMathPoint to;
  KyrTopTools::EvalExtremities(copy, from, to);
  KyrMathPoint start;
  KyrMathPoint end;
  KyrTopTools::EvalExtremities(EdgeItf(edge), start, end);
  EXPECT_NEAR(from.DistanceTo(start), 0.0, 1e-12);
  EXPECT_NEAR(to.DistanceTo(end), 0.0, 1e-12);
  EXPECT_NEAR(from.DistanceTo(to), 1.0, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A free edge on a full circle of radius 2 starts and ends at one point of the circle; its
// middle is the opposite point. Missing factory or curve is a null report.
TEST_F(KyrTopToolsCreationTest, CreateEdgeFromCurve_FullCircleAndItsPoints) {
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  ASSERT_NE(circle, nullptr);
  KyrEdge* edge = KyrTopTools::CreateEdgeFromCurve(&factory_, circle, brep_.BodyItf());
  ASSERT_NE(edge, nullptr);
  KyrMathPoint start;
  KyrMathPoint end;
  KyrTopTools::EvalExtremities(edge, start, end);
  EXPECT_NEAR(start.DistanceTo(KyrMathPoint(0, 0, 0)), 2.0, 1e-12);
  EXPECT_NEAR(start.DistanceTo(end), 0.0, 1e-9);
  KyrMathPoint middle;
  KyrTopTools::EvalMiddle(edge, middle);
  EXPECT_NEAR(middle.DistanceTo(start), 4.0, 1e-9);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrVertex* first = nullptr;
  KyrVertex* last = nullptr;
  edge->GetVertices(&first, &last);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(last, nullptr);
  EXPECT_NE(first, last);
  EXPECT_NE(vqEdge->GetCurve(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrTopTools::CreateEdgeFromCurve(nullptr, circle), nullptr);
  EXPECT_EQ(KyrTopTools::CreateEdgeFromCurve(&factory_, nullptr), nullptr);
  KyrMathPoint untouched(7, 7, 7);
  KyrTopTools::EvalMiddle(nullptr, untouched);
  EXPECT_EQ(untouched.GetX(), 7.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The top face of the cube, outward in its shell: the middle of the face and the normal +z; a
// face of another body, or none, is an invalid shell operand.
TEST_F(KyrTopToolsCreationTest, EvalNormalOnShell_TopFaceAndInvalidOperands) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  auto* shell = static_cast<KyrShell*>(cube.shells[0]->GetInterface());
  KyrVqFace* top = cube.faces[1];  // z = 1
  KyrMathPoint point;
  KyrMathVector normal;
  KyrTopTools::EvalNormalOnShell(shell, point, normal, FaceItf(top));
  EXPECT_NEAR(point.DistanceTo(KyrMathPoint(0.5, 0.5, 1)), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetZ(), 1.0, 1e-12);
  KyrGeoFactory other;
  KyrTestBrep stranger(other);
  KyrVqFace* square = stranger.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  for (KyrFace* face : {FaceItf(square), static_cast<KyrFace*>(nullptr)}) {
    EXPECT_THROW(KyrTopTools::EvalNormalOnShell(shell, point, normal, face), KyrTopOpInError);
  }
  KyrTopTools::EvalNormalOnShell(nullptr, point, normal, FaceItf(top));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face used reversed by its shell: the normal on the shell is the opposite of the face's.
TEST_F(KyrTopToolsCreationTest, EvalNormalOnShell_FaceReversedInTheShellTurnsTheNormal) {
  KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* vqShell = brep_.Body()->CreateShellInContainer(3);
  vqShell->AddCellImpl(square, -1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(vqShell->GetInterface()), 3);
  auto* shell = static_cast<KyrShell*>(vqShell->GetInterface());
  KyrMathPoint point;
  KyrMathVector normal;
  KyrTopTools::EvalNormalOnShell(shell, point, normal, FaceItf(square));
  EXPECT_NEAR(point.DistanceTo(KyrMathPoint(0.5, 0.5, 0)), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetX(), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetY(), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetZ(), -1.0, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The exact box of a face with a hole is the box of its outer loop, replacing what the box
// held; a null face leaves the box alone.
TEST_F(KyrTopToolsCreationTest, Get2DExactBoundingBox_OuterLoopOnly) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSurLimits box(-5, -5, -4, -4);
  KyrTopTools::Get2DExactBoundingBox(FaceItf(face), box);
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  box.GetExtremities(lowU, lowV, highU, highV);
  EXPECT_NEAR(lowU, 0.0, 1e-12);
  EXPECT_NEAR(lowV, 0.0, 1e-12);
  EXPECT_NEAR(highU, 3.0, 1e-12);
  EXPECT_NEAR(highV, 3.0, 1e-12);
  KyrTopTools::Get2DExactBoundingBox(nullptr, box);
  box.GetExtremities(lowU, lowV, highU, highV);
  EXPECT_NEAR(highU, 3.0, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Locking a cube's body locks the surfaces of its six faces and the curves of its twelve
// edges; unlocking undoes both. A surface and a curve given alone are locked likewise.
TEST_F(KyrTopToolsCreationTest, LockOrUnlock_ThroughTheTopologyAndAlone) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrListPtrKyrOrxObject list;
  list.Append(brep_.Body());
  list.Append(nullptr);
  KyrTopTools::LockOrUnlockUnderLyingGeometry(1, list);
  for (KyrVqFace* face : cube.faces) EXPECT_EQ(face->GetSurface()->GetLockCount(), 1);
  KyrListPtrKyrCell edges;
  brep_.Body()->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 12);
  for (KyrCell* cell : edges)
    EXPECT_TRUE(KyrOrxTopologyImpl::GetImplementVqEdge(cell)->GetCurve()->IsEquationLocked());
  KyrTopTools::LockOrUnlockUnderLyingGeometry(0, list);
  for (KyrVqFace* face : cube.faces) EXPECT_EQ(face->GetSurface()->GetLockCount(), 0);
  for (KyrCell* cell : edges)
    EXPECT_FALSE(KyrOrxTopologyImpl::GetImplementVqEdge(cell)->GetCurve()->IsEquationLocked());
  KyrListPtrKyrOrxObject alone;
  KyrSurface* surface = cube.faces[0]->GetSurface();
  KyrEdgeCurve* curve = KyrOrxTopologyImpl::GetImplementVqEdge(edges[1])->GetCurve();
  alone.Append(surface);
  alone.Append(curve);
  KyrTopTools::LockOrUnlockUnderLyingGeometry(1, alone);
  EXPECT_EQ(surface->GetLockCount(), 1);
  EXPECT_TRUE(curve->IsEquationLocked());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The parameter box of a loop on its plane; computed here it is kept on the loop only when
// asked. A null loop gives false and an empty box.
TEST_F(KyrTopToolsCreationTest, Get2DBoundingBox_OfALoopKeptOnlyWhenAsked) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  auto* outer = static_cast<KyrLoop*>(loops[0]->GetInterface());
  for (const unsigned char keep : {0, 1}) {
    loops[0]->ResetCachedBox();
    KyrSurLimits box;
    KyrMathBox box3D;
    EXPECT_TRUE(KyrTopTools::Get2DBoundingBox(outer, box, &box3D, keep));
    double lowU = 0, lowV = 0, highU = 0, highV = 0;
    box.GetExtremities(lowU, lowV, highU, highV);
    EXPECT_NEAR(lowU, 0.0, 1e-6);
    EXPECT_NEAR(lowV, 0.0, 1e-6);
    EXPECT_NEAR(highU, 3.0, 1e-6);
    EXPECT_NEAR(highV, 3.0, 1e-6);
    EXPECT_EQ(loops[0]->HasAlreadyBox() != nullptr, keep == 1);
  }
  KyrSurLimits box(0, 0, 1, 1);
  EXPECT_FALSE(KyrTopTools::Get2DBoundingBox(nullptr, box, nullptr, 0));
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
