// The gap edge in the subdivision: its box on the surface, its intersection with edges and with
// other gaps lying on the same surface, the confusions grown along it, and its positioning and
// separation against other occurrences.

#include <memory>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionGapGap.h"
#include "KyrIntersectionPCrvGap.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGapCurve.h"
#include "KyrSubdGapEdgeConfusion.h"
#include "KyrSubdGapGapConfusion.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

namespace {

constexpr unsigned kBadOrientation = 0x20006;

// `vertex` when live, else the engine's internal error.
KyrSubdBoundingVertex* Live(KyrSubdBoundingVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

// The adjacent vertex across the junction of the gap's extremity `vertex`; both must be live.
KyrSubdBoundingVertex* Across(KyrSubdBoundingVertex* vertex) {
  return Live(Live(vertex)->GetAdjacentVertex());
}

// The p-curve of the edge carrying `limit` (a real edge's limit vertex), required.
KyrPCurve* PCurveAt(KyrSubdBoundingVertex* limit) {
  KyrSubdEdge* edge = limit->GetEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge->RetrievePCurve();
}

// Where the limit vertex `limit` lies on the surface: its point on edge curve read on the
// p-curve of its edge and evaluated there.
KyrSurParam SurfaceParameterAt(KyrSubdBoundingVertex* limit) {
  KyrPCurve* pcurve = PCurveAt(limit);
  KyrPointOnEdgeCurve* point = limit->RetrievePOEC();
  KyrCrvParam onCurve;
  if (!pcurve || !point->GetParam(pcurve, onCurve)) KyrSubdBlockThrowInternalError();
  return pcurve->EvalParam(onCurve);
}

// The UV interval of `edge`'s box on its support, required.
KyrSubdBoundingBoxUV* IntervalOf(KyrSubdEdge* edge, KyrSubdBoundingBox*& box) {
  box = edge->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* interval = box ? box->GetBoxUV() : nullptr;
  if (!interval) KyrSubdBlockThrowInternalError();
  return interval;
}

// Whether two UV intervals meet: TRUE or FALSE, anything else an internal error.
bool Meet(KyrSubdBoundingBoxUV* mine, KyrSubdBoundingBoxUV* theirs) {
  const KyrSubdBoolean meet = mine->IsIntersecting(theirs);
  if (meet == KyrSubdBooleanTrue) return true;
  if (meet != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  return false;
}

// Whether the UV intervals of the gap `gap` and of the live `edge` on their support meet, with
// the box of `edge` in `theirs`; when they meet, both ends of the gap must stand at junctions
// with live vertices across.
bool MeetsOnSurface(KyrSubdVirtualEdge* gap, KyrSubdEdge* edge, KyrSubdBoundingBox*& theirs) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* mine = nullptr;
  KyrSubdBoundingBoxUV* myInterval = IntervalOf(gap, mine);
  KyrSubdBoundingBoxUV* theirInterval = IntervalOf(edge, theirs);
  if (!Meet(myInterval, theirInterval)) return false;
  Across(gap->GetStart());
  Across(gap->GetEnd());
  return true;
}

// The session's parameters, required.
KyrSubdParameters* SessionParameters() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

// The end of the gap `gap` that a solution at `s` stands at: side code 1 at its first end
// `g1`, with its start vertex's point and the previous edge's p-curve; 2 at `g2`, with its end
// vertex's point and the next edge's p-curve. A solution elsewhere is refused.
struct GapEnd {
  int side = 9;
  KyrPointOnEdgeCurve* point = nullptr;
  KyrPCurve* curve = nullptr;
};
GapEnd EndAt(KyrSubdVirtualEdge* gap, const KyrSurParam& s, const KyrSurParam& g1,
             const KyrSurParam& g2) {
  GapEnd end;
  KyrSubdBoundingVertex* vertex = nullptr;
  if (s == g1) {
    end.side = 1;
    vertex = gap->GetStart();
  } else if (s == g2) {
    end.side = 2;
    vertex = gap->GetEnd();
  } else {
    KyrSubdBlockThrowInternalError();
  }
  end.point = Live(vertex)->RetrievePOEC();
  end.curve = PCurveAt(Across(vertex));
  if (!end.point) KyrSubdBlockThrowInternalError();
  return end;
}

// The product of two orientations, 2 when either is unset.
int Product(int a, int b) { return a == 2 || b == 2 ? 2 : a * b; }

}  // namespace

// ---- Box ---------------------------------------------------------------------------------

// Between neighbours on one surface, the gap's box is the parameter rectangle spanned by its two
// ends on the previous edge's surface, over the points on edge curve of its own vertices. Between
// neighbours on different surfaces it has no box: the 3D box is refused.
KyrSubdBoundingBox* KyrSubdVirtualEdge::CalculateBoxOnSupport() {
  if (KyrSubdBoundingBox* box = GetBox()) return box;
  if (NeighboursOnSameSurface() == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* start = Live(GetStart());
    KyrSubdBoundingVertex* end = Live(GetEnd());
    KyrSubdBoundingVertex* before = Across(start);
    KyrSubdBoundingVertex* after = Across(end);
    KyrPCurve* previous = PCurveAt(before);
    KyrSurface* surface = previous ? previous->GetSurface() : nullptr;
    if (!surface) KyrSubdBlockThrowInternalError();
    const KyrSurParam g1 = SurfaceParameterAt(before);
    const KyrSurParam g2 = SurfaceParameterAt(after);
    auto* interval = new KyrSubdBoundingBoxUV(KyrSurLimits(g1, g2), surface);
    auto* box = new KyrSubdBoundingBoxS(start->RetrievePOEC(), end->RetrievePOEC());
    box->SetBoxUV(interval);
    AdoptBox(box);
  } else {
    Calculate3DEdgeBox();
  }
  KyrSubdBoundingBox* box = GetBox();
  if (!box) KyrSubdBlockThrowInternalError();
  return box;
}

// ---- Intersection ------------------------------------------------------------------------

void KyrSubdVirtualEdge::IntersectGeometry(KyrSubdOccurence* other,
                                           KyrSubdArrayOccurenceP& results) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  other->IsIntersectedByVirtualEdge(this, results);
}

// An edge meets the gap only on the surface the gap lies on, and only when the gap's neighbours
// share it.
void KyrSubdVirtualEdge::IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean same = NeighboursOnSameSurface();
  if (same == KyrSubdBooleanTrue) {
    if (RetrieveSurface() == edge->RetrieveSurface()) IntersectWithEdgeOnSurface(edge, results);
  } else if (same != KyrSubdBooleanFalse) {
    KyrSubdBlockThrowInternalError();
  }
}

void KyrSubdVirtualEdge::IsIntersectedByVirtualEdge(KyrSubdVirtualEdge* edge,
                                                    KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (NeighboursOnSameSurface() != KyrSubdBooleanTrue) return;
  if (edge->NeighboursOnSameSurface() != KyrSubdBooleanTrue) return;
  if (RetrieveSurface() != edge->RetrieveSurface()) return;
  IntersectWithVirtualEdgeOnSurface(edge, results);
}

KyrSubdBoolean KyrSubdVirtualEdge::NeighboursOnSameSurface() {
  KyrSubdBoundingEdge* previous = GetPreviousInEdgeDomain();
  if (!IsLive(previous)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* next = GetNextInEdgeDomain();
  return previous->OnSameSurface(next);
}

// The edge against the gap's segment in the surface's parameter plane, once their intervals
// meet. The solutions can only be the gap's ends.
void KyrSubdVirtualEdge::IntersectWithEdgeOnSurface(KyrSubdEdge* edge,
                                                    KyrSubdArrayOccurenceP& results) {
  KyrSubdBoundingBox* theirs = nullptr;
  if (!MeetsOnSurface(this, edge, theirs)) return;
  KyrPCurve* pcurve = edge->RetrievePCurve();
  KyrSubdBoundingBoxS* theirLimits = theirs->GetBoxS();
  if (!pcurve || !theirLimits || !theirLimits->GetStart() || !theirLimits->GetEnd())
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  if (parameters->_ReIntersectionMode == KyrSubdBooleanTrue) {
    KyrPointOnEdgeCurve* first = nullptr;
    KyrPointOnEdgeCurve* second = nullptr;
    HasAlreadyIntersection(edge, first, second);
    if (first || second) return;
  }
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  const KyrSurParam g1 = SurfaceParameterAt(Across(start));
  const KyrSurParam g2 = SurfaceParameterAt(Across(end));
  KyrPointOnEdgeCurve* from = theirLimits->GetStart();
  KyrPointOnEdgeCurve* to = theirLimits->GetEnd();
  KyrIntersectionPCrvGap* intersection = KyrCreateIntersection(
      GetFactory(), parameters->_SoftwareConfiguration, from, to, pcurve, g1, g2, 0);
  if (!intersection) KyrSubdBlockThrowInternalError();
  try {
    while (intersection->NextPoint()) {
      KyrPointOnEdgeCurve* onCurve = intersection->GetPointOnEdgeCurve();
      const KyrSurParam s = intersection->GetSurParam();
      const short gapSign = intersection->GetPointSignature(s);
      const short curveSign = intersection->GetPointSignature(pcurve);
      const short gapCrossing = intersection->GetPointCrossing(s);
      const short curveCrossing = intersection->GetPointCrossing(pcurve);
      GapEnd at = EndAt(this, s, g1, g2);
      KyrSubdIntersectionVertex* vertex = KyrSubdVertex::CreateTwinIntersectionVertices(
          onCurve, at.point, pcurve, at.curve, 9, at.side, curveSign, gapSign, curveCrossing,
          gapCrossing, 1);
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertex->SetCuttingKindOnEdge(-1, -1, from, to);
      results.Add(vertex);
    }
  } catch (...) {
    intersection->Remove();
    throw;
  }
  intersection->Remove();
}

void KyrSubdVirtualEdge::IntersectWithVirtualEdgeOnSurface(KyrSubdVirtualEdge* edge,
                                                           KyrSubdArrayOccurenceP& results) {
  KyrSubdBoundingBox* theirs = nullptr;
  if (!MeetsOnSurface(this, edge, theirs)) return;
  Across(edge->GetStart());
  Across(edge->GetEnd());
  KyrSubdBoundingBoxS* theirLimits = theirs->GetBoxS();
  if (!theirLimits || !theirLimits->GetStart() || !theirLimits->GetEnd())
    KyrSubdBlockThrowInternalError();
  const KyrSurParam g1 = SurfaceParameterAt(Across(GetStart()));
  const KyrSurParam g2 = SurfaceParameterAt(Across(GetEnd()));
  const KyrSurParam h1 = SurfaceParameterAt(Across(edge->GetStart()));
  const KyrSurParam h2 = SurfaceParameterAt(Across(edge->GetEnd()));
  KyrIntersectionGapGap* intersection = KyrCreateIntersection(GetFactory(), h1, h2, g1, g2, 0);
  if (!intersection) KyrSubdBlockThrowInternalError();
  try {
    while (intersection->NextPoint()) {
      GapEnd mine = EndAt(this, intersection->GetSurParam(2), g1, g2);
      GapEnd theirs = EndAt(edge, intersection->GetSurParam(1), h1, h2);
      // The gap's own ends are the points of its box.
      KyrPointOnEdgeCurve* theirPoint =
          theirs.side == 1 ? theirLimits->GetStart() : theirLimits->GetEnd();
      KyrSubdIntersectionVertex* vertex = KyrSubdVertex::CreateTwinIntersectionVertices(
          theirPoint, mine.point, theirs.curve, mine.curve, theirs.side, mine.side,
          intersection->GetPointSignature(1), intersection->GetPointSignature(2),
          intersection->GetPointCrossing(1), intersection->GetPointCrossing(2), 1);
      if (!vertex) KyrSubdBlockThrowInternalError();
      results.Add(vertex);
    }
  } catch (...) {
    intersection->Remove();
    throw;
  }
  intersection->Remove();
}

// ---- Confusion ---------------------------------------------------------------------------

namespace {

// The orientations of a confusion grown from a limit of type `limitType`: this side's against
// `mine`'s material and the other side's against `theirs`'s. This side's must be 1 or -1.
void ConfusionOrientations(int limitType, KyrSubdOccurence* mine, KyrSubdOccurence* theirs, int& a1,
                           int& a2) {
  KyrSubdBoolean o1 = KyrSubdBooleanUnset;
  KyrSubdBoolean o2 = KyrSubdBooleanUnset;
  KyrSubdCornerToOrientationPair(KyrSubdLimitSideReverse(limitType), o1, o2);
  a1 = Product(o1, mine->RetrieveOriVsMaterial());
  a2 = Product(o2, theirs->RetrieveOriVsMaterial());
  if (a1 != 1 && a1 != -1) KyrSubdBlockThrowInternalError(kBadOrientation);
}

}  // namespace

namespace {

// The neighbour edge across the junction at the gap's extremity `vertex` (live).
KyrSubdEdge* NeighbourAt(KyrSubdBoundingVertex* vertex) {
  KyrSubdEdge* edge = Across(vertex)->GetEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

// The curves that carry the gap's ends, the one of the end the confusion starts from first
// (`a1` 1: the start, -1: the end); `pcurveFirst` takes each neighbour's p-curve, or its support
// when it has none, instead of its support.
void NeighbourCurves(KyrSubdVirtualEdge* gap, int a1, bool pcurveFirst, KyrCurve*& c1,
                     KyrCurve*& c2) {
  auto curveOf = [&](KyrSubdEdge* edge) -> KyrCurve* {
    if (pcurveFirst)
      if (KyrPCurve* pcurve = edge->ReturnPCurve()) return pcurve;
    return edge->RetrieveCurve();
  };
  KyrCurve* previous = curveOf(NeighbourAt(gap->GetStart()));
  KyrCurve* next = curveOf(NeighbourAt(gap->GetEnd()));
  if (a1 == 1) {
    c1 = previous;
    c2 = next;
  } else if (a1 == -1) {
    c1 = next;
    c2 = previous;
  } else {
    KyrSubdBlockThrowInternalError(kBadOrientation);
  }
}

// The twin pair that ends a confusion grown along the gap `gap` with `other`: `onGap` carries
// the gap's vertex, `onOther` its twin (with `curve`, when a p-curve, as its curve). Each takes
// its place against the far point of its side, unknown positions and the redressed state, and
// is linked on its edge.
KyrSubdIntersectionVertex* MakeConfusionEnd(KyrSubdVirtualEdge* gap, KyrSubdEdge* other,
                                            KyrPointOnEdgeCurve* onGap,
                                            KyrPointOnEdgeCurve* onOther, KyrCurve* curve,
                                            KyrPointOnEdgeCurve* q1, int a1,
                                            KyrPointOnEdgeCurve* q2, int a2) {
  KyrSubdIntersectionVertex* vertex =
      KyrSubdVertex::CreateTwinIntersectionVertices(onGap, onOther, nullptr, curve, 9, 9);
  if (!vertex) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* link = vertex->GetInterLink();
  KyrSubdIntersectionVertex* twin = link ? link->CastToIntersectionVertex() : nullptr;
  KyrSubdOccurence* twinOccurrence = twin;
  if (!KyrSubdOccurence::IsLive(twinOccurrence)) KyrSubdBlockThrowInternalError();
  vertex->SetExtremityKind(q1, a1);
  twin->SetExtremityKind(q2, a2);
  for (KyrSubdIntersectionVertex* end : {vertex, twin}) {
    end->SetPositions(4, 4, 4, 4);
    end->SetTopoStatus(1);
  }
  vertex->LinkOnEdgeByKind(gap);
  twin->LinkOnEdgeByKind(other);
  return vertex;
}

}  // namespace

// The edge's support against the gap's curve: where they run together past their first
// points, a twin pair marks the end of the stretch on both.
KyrSubdBoolean KyrSubdVirtualEdge::ConfusionIsCalculatedOnEdge(
    KyrSubdEdge* other, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
    KyrPointOnEdgeCurve* q2, KyrSubdIntersectionVertex*, int limitType,
    KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b,
    KyrSubdBoolean& result) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  Live(GetStart());
  Live(GetEnd());
  result = KyrSubdBooleanFalse;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrCurve* support = other->RetrieveCurve();
  int a1 = 2;
  int a2 = 2;
  ConfusionOrientations(limitType, this, other, a1, a2);
  KyrCurve* c1 = nullptr;
  KyrCurve* c2 = nullptr;
  NeighbourCurves(this, a1, false, c1, c2);
  auto confusion = std::make_unique<KyrSubdGapEdgeConfusion>(factory, p2, q2, support, p1, q1, a1,
                                                             c1, c2, resolution, gapData_);
  if (confusion->IsConfused() != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  short orientation = 2;
  KyrEdgeCurve* edgeCurve = other->RetrieveEdgeCurve(&orientation);
  KyrPointOnEdgeCurve* onOther = confusion->GetProjectedEndOnCurve(edgeCurve);
  KyrPointOnEdgeCurve* onGap = confusion->GetProjectedEndOnGap();
  if (!onOther || !onGap) KyrSubdBlockThrowInternalError();
  if (onOther != p2 && onGap != p1) {
    KyrPointOnEdgeCurve* endOnGap = confusion->GetConfusionEndOnGap();
    KyrPointOnEdgeCurve* endOnOther = confusion->GetConfusionEndOnCurve(edgeCurve);
    if (!endOnGap || !endOnOther) KyrSubdBlockThrowInternalError();
    vertex = MakeConfusionEnd(this, other, endOnGap, endOnOther, support, q1, a1, q2, a2);
    a = onOther;
    b = onGap;
    return KyrSubdBooleanTrue;
  }
  // The projection ends that stop at a first point are the given points; a new one beside them
  // serves nothing.
  if (onOther == p2 && onGap != p1 && onGap != q1) factory->Remove(onGap);
  if (onOther != p2 && onGap == p1 && onOther != q2) factory->Remove(onOther);
  return KyrSubdBooleanFalse;
}

// The same for two gaps: their curves against each other.
KyrSubdBoolean KyrSubdVirtualEdge::ConfusionIsCalculatedOnVirtualEdge(
    KyrSubdVirtualEdge* other, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1,
    KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2, KyrSubdIntersectionVertex*, int limitType,
    KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b,
    KyrSubdBoolean& result) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  Live(GetStart());
  Live(GetEnd());
  result = KyrSubdBooleanFalse;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  int a1 = 2;
  int a2 = 2;
  ConfusionOrientations(limitType, this, other, a1, a2);
  if (a2 != 1 && a2 != -1) KyrSubdBlockThrowInternalError(kBadOrientation);
  KyrCurve* mine1 = nullptr;
  KyrCurve* mine2 = nullptr;
  KyrCurve* theirs1 = nullptr;
  KyrCurve* theirs2 = nullptr;
  NeighbourCurves(this, a1, true, mine1, mine2);
  NeighbourCurves(other, a2, true, theirs1, theirs2);
  auto confusion = std::make_unique<KyrSubdGapGapConfusion>(factory, p1, q1, a1, mine1, mine2, p2,
                                                            q2, a2, theirs1, theirs2, resolution,
                                                            gapData_, other->gapData_);
  if (confusion->IsConfused() != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  KyrPointOnEdgeCurve* onOther = confusion->GetProjectedEndOnGap2();
  KyrPointOnEdgeCurve* onMine = confusion->GetProjectedEndOnGap1();
  if (!onOther || !onMine) KyrSubdBlockThrowInternalError();
  if (onOther == p2 || onMine == p1) return KyrSubdBooleanFalse;
  KyrPointOnEdgeCurve* endOnMine = confusion->GetConfusionEndOnGap1();
  KyrPointOnEdgeCurve* endOnOther = confusion->GetConfusionEndOnGap2();
  if (!endOnMine || !endOnOther) KyrSubdBlockThrowInternalError();
  vertex = MakeConfusionEnd(this, other, endOnMine, endOnOther, nullptr, q1, a1, q2, a2);
  a = onOther;
  b = onMine;
  return KyrSubdBooleanTrue;
}

// ---- Position and separation -------------------------------------------------------------

KyrSubdPosition KyrSubdVirtualEdge::Position(KyrSubdOccurence* other, KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  position = other->IsPositionnedByVirtualEdge(this);
  return position;
}

// The held occurrence is separated by the gap; when the gap cuts it, it is replaced by its
// pieces and deleted at once.
KyrSubdStatus KyrSubdVirtualEdge::Separate(KyrSubdOccurence*& treated,
                                           KyrSubdArrayOccurenceP& pieces) {
  if (!treated) KyrSubdBlockThrowInternalError();
  const KyrSubdStatus status = treated->IsSeparatedByVirtualEdge(this, pieces);
  if (status == 2) {
    treated->Isolate();
    delete treated;
    treated = nullptr;
  }
  return status;
}
