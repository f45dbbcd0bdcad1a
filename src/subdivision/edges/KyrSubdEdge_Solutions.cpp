// The engine objects made from the solutions of two edges, and the deposit of points on an
// edge. They wait for members of the intersection vertices and confused edges that are not
// provided yet (the cutting kind of a vertex on its edge, its detachment from its container's
// ends, its creation at a parameter and its move onto an extremity; the limit vertices and the
// merged curve of a confused edge).

#include "KyrNotYetBuilt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"

void KyrSubdEdge::HasAlreadyIntersection(KyrSubdEdge* edge, KyrPointOnEdgeCurve*& first,
                                         KyrPointOnEdgeCurve*& second) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  first = second = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdEdge::HasAlreadyIntersection");
}

KyrSubdIntersectionVertex* KyrSubdEdge::Create2DCuttingVertex(
    KyrSubdEdge*, KyrIntersectionPCrvPCrv*, KyrPCurve*, KyrPCurve*, KyrSubdBoundingBox*,
    KyrSubdBoundingBox*, KyrSubdBoolean, KyrCloneManager*) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::Create2DCuttingVertex");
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

KyrSubdIntersectionVertex* KyrSubdEdge::CreateAndLinkIV(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                        const KyrCrvParam&) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::CreateAndLinkIV");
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
