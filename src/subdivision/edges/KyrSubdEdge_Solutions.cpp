// The engine objects made from the solutions of two edges, and the deposit of points on an
// edge. The point solutions of the p-curve operator are built; the others wait for members of
// the intersection vertices and confused edges that are not provided yet (the creation of a
// vertex at a parameter and its move onto an extremity; the limit vertices and the merged
// curve of a confused edge).

#include "KyrGeoFactory.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

namespace {

// Point solutions at an extremity of an intersection edge keep the operator's default codes
// from this level on.
KyrSubdEdgeSwitch gTopoPCrvExtrem("TopoPCrvExtrem");

}  // namespace

void KyrSubdEdge::HasAlreadyIntersection(KyrSubdEdge* edge, KyrPointOnEdgeCurve*& first,
                                         KyrPointOnEdgeCurve*& second) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  first = second = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdEdge::HasAlreadyIntersection");
}

// One point solution of the p-curve operator: twin intersection vertices in one class, the
// first on this edge's p-curve, the second, which is answered, on the other edge's. Their signs
// and crossings come from the operator (on the edge curves for two wire edges when the session
// asks for it) and their cutting kinds from the edges' extremity points.
KyrSubdIntersectionVertex* KyrSubdEdge::Create2DCuttingVertex(
    KyrSubdEdge* edge, KyrIntersectionPCrvPCrv* operation, KyrPCurve* mine, KyrPCurve* theirs,
    KyrSubdBoundingBox* myBox, KyrSubdBoundingBox* theirBox, KyrSubdBoolean signMode,
    KyrCloneManager* manager) {
  if (!IsLive(edge) || !operation || !mine || !theirs || !myBox || !theirBox)
    KyrSubdBlockThrowInternalError();
  if (manager) KYR_NOT_YET_BUILT("KyrSubdEdge::Create2DCuttingVertex (clone manager)");
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const bool myWire = ReturnWire() != nullptr;
  const bool theirWire = edge->ReturnWire() != nullptr;
  short orientation1 = 2, orientation2 = 2;
  KyrEdgeCurve* curve1 = RetrieveEdgeCurve(&orientation1);
  KyrEdgeCurve* curve2 = edge->RetrieveEdgeCurve(&orientation2);
  KyrSubdBoundingBoxS* myLimits = myBox->GetBoxS();
  KyrSubdBoundingBoxS* theirLimits = theirBox->GetBoxS();
  if (!curve1 || !curve2 || !myLimits || !theirLimits) KyrSubdBlockThrowInternalError();

  KyrPointOnEdgeCurve* point1 = operation->GetPointOnEdgeCurve(curve1, mine, 1);
  KyrPointOnEdgeCurve* point2 = operation->GetPointOnEdgeCurve(curve2, theirs, 2);
  int sign1 = 5, sign2 = 5, crossing1 = 5, crossing2 = 5;
  if (myWire && theirWire) {
    if (parameters && parameters->_EdgeCurveSignature == KyrSubdBooleanTrue) {
      sign1 = operation->GetPointSignatureOnEdgeCurve(curve1);
      crossing1 = operation->GetPointCrossingOnEdgeCurve(curve1);
      sign2 = operation->GetPointSignatureOnEdgeCurve(curve2);
      crossing2 = operation->GetPointCrossingOnEdgeCurve(curve2);
    }
  } else if (!myWire && !theirWire) {
    const bool isolated =
        KyrSubdEdgeSessionLevel("Create2DCuttingVertex") >= gTopoPCrvExtrem.Threshold() &&
        (IsIE() == KyrSubdBooleanTrue || edge->IsIE() == KyrSubdBooleanTrue) &&
        operation->IsIsolatedExtremityPoint();
    if (signMode == KyrSubdBooleanTrue && !isolated) {
      sign1 = operation->GetPointSignature(mine);
      crossing1 = operation->GetPointCrossing(mine);
      sign2 = operation->GetPointSignature(theirs);
      crossing2 = operation->GetPointCrossing(theirs);
    }
  } else {
    KyrSubdBlockThrowInternalError();
  }

  KyrSubdIntersectionVertex* first = KyrSubdVertex::CreateTwinIntersectionVertices(
      point1, point2, mine, theirs, 9, 9, sign1, sign2, crossing1, crossing2, 1);
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  auto* second = static_cast<KyrSubdIntersectionVertex*>(first->GetInterLink());
  if (!IsLive(second)) KyrSubdBlockThrowInternalError();
  first->SetCuttingKindOnEdge(-1, -1, myLimits->GetStart(), myLimits->GetEnd());
  second->SetCuttingKindOnEdge(-1, -1, theirLimits->GetStart(), theirLimits->GetEnd());

  if (signMode == KyrSubdBooleanTrue) {
    const auto tangent = [](int sign) { return sign == 3 || sign == 4; };
    const auto atEnd = [](int kind) { return kind == 1 || kind == 2; };
    if ((tangent(sign1) || tangent(sign2)) &&
        (atEnd(first->GetCuttingKind()) || atEnd(second->GetCuttingKind()))) {
      first->SetCrossing(5);
      second->SetCrossing(5);
    }
    first->DetachFromContainerEnds();
  } else {
    first->ClearUnsetConfusionLimits();
    second->ClearUnsetConfusionLimits();
  }
  return second;
}

void KyrSubdEdge::Create2DCuttingMixedPoint(KyrSubdEdge*, KyrIntersectionPCrvPCrv*, KyrPCurve*,
                                            KyrPCurve*, KyrSubdBoundingBox*, KyrSubdBoundingBox*,
                                            KyrSubdBoolean, KyrSubdIntersectionVertex*& start,
                                            KyrSubdIntersectionVertex*& end, KyrCloneManager*) {
  start = end = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdEdge::Create2DCuttingMixedPoint");
}

KyrSubdConfusedEdge* KyrSubdEdge::Create2DCuttingConfusion(
    KyrSubdEdge*, KyrIntersectionPCrvPCrv*, KyrPCurve*, KyrPCurve*, KyrSubdBoundingBox*,
    KyrSubdBoundingBox*, KyrSubdBoolean, KyrCloneManager*, KyrTryConfusionCrvCrv*) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::Create2DCuttingConfusion");
}

KyrSubdIntersectionVertex* KyrSubdEdge::Create3DCuttingVertex(KyrSubdEdge*,
                                                              KyrIntersectionEdgeCrvEdgeCrv*,
                                                              KyrSubdBoundingBox*,
                                                              KyrSubdBoundingBox*,
                                                              KyrCloneManager*) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::Create3DCuttingVertex");
}

KyrSubdIntersectionVertex* KyrSubdEdge::Create3DCuttingVertex(KyrSubdEdge*, KyrPointOnEdgeCurve*,
                                                              KyrPointOnEdgeCurve*, KyrCurve*,
                                                              KyrCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::Create3DCuttingVertex");
}

KyrSubdConfusedEdge* KyrSubdEdge::Create3DCuttingConfusion(KyrSubdEdge*,
                                                           KyrIntersectionEdgeCrvEdgeCrv*,
                                                           KyrSubdBoundingBox*,
                                                           KyrSubdBoundingBox*,
                                                           KyrCloneManager*) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::Create3DCuttingConfusion");
}

// A point on the edge curve is made on the support at `param`; the vertex of kind 9 on it
// takes its cutting kind from the start and end points and is linked on the edge by that kind.
// A parameter outside the edge (kind 8) is refused.
KyrSubdIntersectionVertex* KyrSubdEdge::CreateAndLinkIV(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration*,
                                                        const KyrCrvParam& param) {
  if (!factory || !IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* startPoint = start_->RetrievePOEC();
  KyrPointOnEdgeCurve* endPoint = end_->RetrievePOEC();
  KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(nullptr);
  if (!startPoint || !endPoint || !support_ || !edgeCurve) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(support_, param, edgeCurve);
  if (!point) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* made = KyrSubdIntersectionVertex::Create(point, ReturnPCurve(), 9);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  made->SetCuttingKindOnEdge(1, 1, startPoint, endPoint);
  if (made->GetCuttingKind() == 8) {
    made->IsolateAndDelete();
    KyrSubdBlockThrowInternalError();
  }
  made->LinkOnEdgeByKind(this);
  return made;
}

void KyrSubdEdge::Deposit(const KyrMathPoint&, KyrVqVertex*, KyrSubdBoolean, double,
                          KyrSubdBoolean, KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::Deposit");
}

void KyrSubdEdge::Deposit(KyrPoint*, KyrVqVertex*, KyrSubdBoolean, double, KyrSubdBoolean,
                          KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::Deposit");
}

KyrSubdBoolean KyrSubdEdge::DepositWithMinDistance(const KyrMathPoint&, KyrVqVertex* vertex,
                                                   double, KyrSubdIntersectionVertex*& made) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  made = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdEdge::DepositWithMinDistance");
}

KyrSubdIntersectionVertex* KyrSubdEdge::ForceDeposit(const KyrMathPoint&, KyrVqVertex*,
                                                     KyrSubdBoolean, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::ForceDeposit");
}

void KyrSubdEdge::MoveOn() { KYR_NOT_YET_BUILT("KyrSubdEdge::MoveOn"); }

void KyrSubdEdge::MoveOn_WithGeometricTest(KyrGeoFactory*, KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::MoveOn_WithGeometricTest");
}

void KyrSubdEdge::AdjustOnExtremities(KyrSubdCheckParameters*, KyrCurve*, KyrPointOnEdgeCurve*,
                                      KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                                      KyrSubdBoolean&, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::AdjustOnExtremities");
}
