// The confusions that the intersection of two edges finds: a stretch where their curves run
// along each other becomes two confused edges, one on each edge, limited by two pairs of twin
// intersection vertices and given one model edge on the merged curve of the stretch.
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrIntersectionEdgeCrvEdgeCrv.h"
#include "KyrNotYetBuilt.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

namespace {

// The twin pair on `point1` (edge curve 1) and `point2` (edge curve 2): the first vertex is
// answered, its twin is its InterLink. Cutting kinds against the two boxes' end points; their
// position merge state FALSE.
KyrSubdIntersectionVertex* TwinPair(KyrPointOnEdgeCurve* point1, KyrPointOnEdgeCurve* point2,
                                    KyrEdgeCurve* curve1, KyrEdgeCurve* curve2,
                                    KyrSubdBoundingBoxS* myLimits,
                                    KyrSubdBoundingBoxS* theirLimits,
                                    KyrSubdIntersectionVertex*& twin) {
  KyrSubdIntersectionVertex* first = KyrSubdVertex::CreateTwinIntersectionVertices(
      point1, point2, curve1, curve2, 9, 9, 5, 5, 5, 5, 1);
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  twin = static_cast<KyrSubdIntersectionVertex*>(first->GetInterLink());
  if (!KyrSubdOccurence::IsLive(twin)) KyrSubdBlockThrowInternalError();
  first->SetCuttingKindOnEdge(-1, -1, myLimits->GetStart(), myLimits->GetEnd());
  twin->SetCuttingKindOnEdge(-1, -1, theirLimits->GetStart(), theirLimits->GetEnd());
  first->SetPositionMerge(KyrSubdBooleanFalse);
  twin->SetPositionMerge(KyrSubdBooleanFalse);
  return first;
}

// The sense of a stretch from `a` to `b` along their curve: 1 upwards, -1 otherwise.
int SenseOf(KyrPointOnEdgeCurve* a, KyrPointOnEdgeCurve* b) {
  return a->GetParam() < b->GetParam() ? 1 : -1;
}

// The limits of `edge` rest on the merged curve's limit points in the sense of its own edge
// curve inside the merged one (`sense`), which is also its orientation against the class.
void RestOnMerged(KyrSubdConfusedEdge* edge, int sense, KyrPointOnEdgeCurve* first,
                  KyrPointOnEdgeCurve* second) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  if (sense == 1) {
    start->SetSupportPoint(first);
    end->SetSupportPoint(second);
  } else if (sense == -1) {
    start->SetSupportPoint(second);
    end->SetSupportPoint(first);
  } else {
    KyrSubdBlockThrowInternalError();
  }
  edge->SetOriVsClass(static_cast<KyrSubdBoolean>(sense));
}

}  // namespace

KyrSubdConfusedEdge* KyrSubdEdge::Create3DCuttingConfusion(KyrSubdEdge* edge,
                                                           KyrIntersectionEdgeCrvEdgeCrv* operation,
                                                           KyrSubdBoundingBox* myBox,
                                                           KyrSubdBoundingBox* theirBox,
                                                           KyrCloneManager* manager) {
  if (!IsLive(edge) || !operation || !myBox || !theirBox) KyrSubdBlockThrowInternalError();
  if (manager) KYR_NOT_YET_BUILT("KyrSubdEdge::Create3DCuttingConfusion (clone manager)");
  short orientation1 = 2;
  short orientation2 = 2;
  KyrEdgeCurve* curve1 = RetrieveEdgeCurve(&orientation1);
  KyrEdgeCurve* curve2 = edge->RetrieveEdgeCurve(&orientation2);
  if (!curve1 || !curve2) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBoxS* myLimits = myBox->GetBoxS();
  KyrSubdBoundingBoxS* theirLimits = theirBox->GetBoxS();
  if (!myLimits || !theirLimits) KyrSubdBlockThrowInternalError();

  KyrPointOnEdgeCurve* mergedFirst = nullptr;
  KyrPointOnEdgeCurve* mergedSecond = nullptr;
  KyrEdgeCurve* merged = operation->GetEdgeCurve(mergedFirst, mergedSecond);
  if (!merged || !mergedFirst || !mergedSecond) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  operation->GetFirstConfusionPoint(a1, a2);
  operation->GetSecondConfusionPoint(b1, b2);
  if (!a1 || !a2 || !b1 || !b2) KyrSubdBlockThrowInternalError();
  const int s1 = SenseOf(a1, b1);
  const int s2 = SenseOf(a2, b2);
  const auto relative = static_cast<KyrSubdBoolean>(s1 * s2);

  KyrSubdIntersectionVertex* wa = nullptr;
  KyrSubdIntersectionVertex* wb = nullptr;
  KyrSubdIntersectionVertex* va = TwinPair(a1, a2, curve1, curve2, myLimits, theirLimits, wa);
  KyrSubdIntersectionVertex* vb = TwinPair(b1, b2, curve1, curve2, myLimits, theirLimits, wb);

  auto* mine = new KyrSubdConfusedEdge;
  auto* theirs = new KyrSubdConfusedEdge;
  if (!IsLive(mine) || !IsLive(theirs)) KyrSubdBlockThrowInternalError();
  mine->CreateLimitVertices(curve1, s1 == 1 ? va : vb, s1 == 1 ? vb : va, relative);
  theirs->CreateLimitVertices(curve2, s2 == 1 ? wa : wb, s2 == 1 ? wb : wa, relative);
  RestOnMerged(mine, merged->GetOrientation(curve1), mergedFirst, mergedSecond);
  RestOnMerged(theirs, merged->GetOrientation(curve2), mergedFirst, mergedSecond);

  // The two sides point at each other (their former partners let go) with the relative
  // orientation, then share the model edge on the merged curve.
  mine->LinkConfusedEdge(theirs, relative);
  mine->CreateMergedCurve(curve1, orientation1, curve2, orientation2, merged, nullptr, -1);
  va->DetachFromContainerEnds();
  vb->DetachFromContainerEnds();
  return theirs;
}
