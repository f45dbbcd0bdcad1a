// An edge put on the geometry of another edge: its support, its extremity points and, when
// asked, its model edge's curve come from the reference edge.

#include "KyrCastCache.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLimitedCurve.h"
#include "KyrMathTransformation.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSolutions.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTransfoManager.h"
#include "KyrVqEdge.h"

namespace {

// -1 for 1 and 1 for -1; anything else (2, undecided) stays.
int Negated(int orientation) {
  return orientation == 1 || orientation == -1 ? -orientation : orientation;
}

// Whether `pcurve` runs against the edge curve it belongs to.
bool RunsAgainst(KyrEdgeCurve* curve, KyrPCurve* pcurve) {
  return curve->GetOrientation(pcurve) == -1;
}

KyrSubdBoundingVertex* LiveVertex(KyrSubdBoundingVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

// The limit vertex `limit` moves to `corner` of its intersection vertex `at` with that side
// code, unless it stands there already.
void MoveLimitToCorner(KyrSubdConfusionLimitVertex* limit, KyrSubdIntersectionVertex* at,
                       int corner) {
  if (limit->GetSide() == corner) return;
  at->UnlinkConfusionLimit(at->FindConfusionLimitCorner(limit));
  limit->SetSide(corner);
  at->ReplaceConfusionLimit(corner, limit);
  limit->SetLimit(at);
}

// `vertex`, the intersection vertex of its limit when there is one, and the vertices lying on
// it take `point`.
void TakePoint(KyrSubdBoundingVertex* vertex, KyrSubdIntersectionVertex* limit,
               KyrPointOnEdgeCurve* point) {
  vertex->SetSupportPoint(point);
  if (limit) limit->SetSupportPoint(point);
  KyrSubdArrayOccurenceP* lying = vertex->GetIsoDimContents();
  for (int i = 0; lying && i < lying->GetCount(); ++i) {
    KyrSubdOccurence* content = (*lying)[i];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdVertex* onIt = KyrCachedCast<KyrSubdVertex>(content)) onIt->SetSupportPoint(point);
  }
}

}  // namespace

void KyrSubdEdge::ReplaceGeometry(KyrSubdEdge* reference, KyrSubdBoolean relativeOrientation,
                                  KyrSubdBoolean updateClass) {
  if (!IsLive(reference)) KyrSubdBlockThrowInternalError();
  // 1. The reference's p-curve, points and edge curve, and its curve on this edge's surface.
  KyrPCurve* own = RetrievePCurve();
  KyrPCurve* theirs = reference->RetrievePCurve();
  KyrSubdBoundingVertex* referenceStart = LiveVertex(reference->GetStart());
  KyrSubdBoundingVertex* referenceEnd = LiveVertex(reference->GetEnd());
  KyrPointOnEdgeCurve* point0 = referenceStart->GetPOEC();
  KyrPointOnEdgeCurve* point1 = referenceEnd->GetPOEC();
  KyrSurface* surface = own ? own->GetSurface() : nullptr;
  KyrEdgeCurve* curve = reference->RetrieveEdgeCurve(nullptr);
  if (!surface || !curve || !point0 || !point1) KyrSubdBlockThrowInternalError();
  KyrPCurve* support = KyrSubdFaceSolutions::PCurveOn(curve, surface);
  if (!support) KyrSubdBlockThrowInternalError();

  // 2. The orientation of this edge against the new support.
  int o = relativeOrientation;
  if (support != theirs) {
    if (!reference->GetClass()) KyrSubdBlockThrowInternalError();
    if (theirs && RunsAgainst(curve, theirs)) o = Negated(o);
    if (RunsAgainst(curve, support)) o = Negated(o);
  }

  // 3. Extremities turned round for an opposite run.
  KyrSubdBoundingVertex* start = LiveVertex(GetStart());
  KyrSubdBoundingVertex* end = LiveVertex(GetEnd());
  if (o == -1) {
    std::swap(start, end);
    SetStart(start);
    SetEnd(end);
    start->SetEdge(this);
    start->SetOriVsEdge(KyrSubdBooleanTrue);
    end->SetEdge(this);
    end->SetOriVsEdge(KyrSubdBooleanFalse);
    start = LiveVertex(GetStart());
    end = LiveVertex(GetEnd());
    const KyrSubdBoolean oriented = GetOriVsClass();
    if (oriented == 1 || oriented == -1)
      SetOriVsClass(static_cast<KyrSubdBoolean>(-static_cast<int>(oriented)));
  }

  // 4. The limits of a confused edge move to the first and last corners of their vertices.
  KyrSubdIntersectionVertex* a = nullptr;
  KyrSubdIntersectionVertex* b = nullptr;
  if (start->IsCLV() == KyrSubdBooleanTrue && end->IsCLV() == KyrSubdBooleanTrue) {
    if (support != theirs) KyrSubdBlockThrowInternalError();
    KyrSubdConfusionLimitVertex* first = start->CastToCLV();
    KyrSubdConfusionLimitVertex* last = end->CastToCLV();
    a = first ? first->GetLimit() : nullptr;
    b = last ? last->GetLimit() : nullptr;
    if (!IsLive(a) || !IsLive(b)) KyrSubdBlockThrowInternalError();
    a->SetCuttingKind(1);
    b->SetCuttingKind(2);
    MoveLimitToCorner(first, a, 0);
    MoveLimitToCorner(last, b, 3);
  }

  // 5. The extremity points.
  if (relativeOrientation == KyrSubdBooleanUnset || o == KyrSubdBooleanUnset)
    KyrSubdBlockThrowInternalError();
  const int product = o * relativeOrientation;
  if (product == 1) {
    TakePoint(start, a, point0);
    TakePoint(end, b, point1);
  } else if (product == -1) {
    TakePoint(start, a, point1);
    TakePoint(end, b, point0);
  } else {
    KyrSubdBlockThrowInternalError();
  }

  // 6. The support.
  SetSupportCurve(support);
  ResetBoundingBox();

  // 7. The model edge takes the reference's curve and this edge's extremity points.
  if (updateClass != KyrSubdBooleanTrue) return;
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  const int former = model->GetGeometryOrientation();
  const int oriented = GetOriVsClass();
  if (oriented != 1 && oriented != -1) KyrSubdBlockThrowInternalError(0x20006);
  int q = former * oriented;
  if (RunsAgainst(curve, support)) q = -q;
  model->SetGeometry(curve, static_cast<short>(q));
  if (IsIE() == KyrSubdBooleanTrue && q != former) {
    auto* intersection = CastToIntersectionEdge();
    if (!intersection) KyrSubdBlockThrowInternalError();
    intersection->SetIntersectionSign(KyrSubdReverseSideCode(intersection->GetIntersectionSign()));
    if (KyrSubdIntersectionEdge* paired = intersection->GetInter())
      paired->SetIntersectionSign(KyrSubdReverseSideCode(intersection->GetIntersectionSign()));
  }
  int w = GetOriVsClass();
  if (w != 1 && w != -1) KyrSubdBlockThrowInternalError();
  if (model->GetGeometryOrientation() == -1) w = -w;
  KyrPointOnEdgeCurve* startPoint = start->GetPOEC();
  KyrPointOnEdgeCurve* endPoint = end->GetPOEC();
  if (w == 1) {
    model->SetStartPointOnEdgeCurve(startPoint, 1, 1);
    model->SetEndPointOnEdgeCurve(endPoint, 1, 1);
  } else {
    model->SetStartPointOnEdgeCurve(endPoint, 1, 1);
    model->SetEndPointOnEdgeCurve(startPoint, 1, 1);
  }
}

// The platform's curves keep no limits of their own: the copy of the support (made as it stands,
// so that it keeps the support's parameters) is handed on inside a limited curve that holds it,
// between the parameters of the edge's two points on the support, in the support's sense.
KyrCurve* KyrSubdEdge::CreateRelimitedCurve() {
  if (!GetStart() || !GetEnd() || !GetStart()->GetPOEC() || !GetEnd()->GetPOEC())
    KyrSubdBlockThrowInternalError();
  KyrCurve* support = GetSupportCurve();
  KyrGeoFactory* factory = GetFactory();
  KyrCrvParam from, to;
  if (!support || !factory || !GetStart()->GetPOEC()->GetParam(support, from) ||
      !GetEnd()->GetPOEC()->GetParam(support, to))
    KyrSubdBlockThrowInternalError();
  KyrTransfoManager manager(KyrMathTransformation(), factory, KyrTransfoManager::kCopyType,
                            KyrSubdSession::SafeGetConfig());
  manager.Add(static_cast<KyrOrxObject*>(support));
  manager.Run();
  auto* copy = KyrCachedCast<KyrCurve>(manager.ReadImage(static_cast<KyrOrxObject*>(support)));
  if (!copy) KyrSubdBlockThrowInternalError();
  KyrLimitedCurve* limited = KyrCreateLimitedCurve(factory, copy, KyrCrvLimits(from, to));
  if (!limited) {
    factory->Remove(copy);
    KyrSubdBlockThrowInternalError();
  }
  return limited;
}
