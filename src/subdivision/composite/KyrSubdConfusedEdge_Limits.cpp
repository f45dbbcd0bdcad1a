// The limit vertices of a confused edge: made on its support and bound to the corners of the
// intersection vertices where the confusion starts and ends.
#include <utility>

#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

namespace {

// The software configuration of the running session, null outside a session.
KyrSoftwareConfiguration* SessionConfiguration() {
  // The session test must precede the parameters. The null configuration returned outside a
  // session is handed on to the intersection vertices as it is.
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

KyrSubdBoolean Opposite(KyrSubdBoolean orientation) {
  // 1 becomes -1 and -1 becomes 1, but 2 must be kept apart: negated, it would give -2, which is
  // no orientation.
  return orientation == KyrSubdBooleanUnset
             ? orientation
             : static_cast<KyrSubdBoolean>(-static_cast<int>(orientation));
}

// Two new limit vertices become the start and the end of `edge`.
void LinkNewLimits(KyrSubdConfusedEdge* edge, KyrSubdConfusionLimitVertex*& start,
                   KyrSubdConfusionLimitVertex*& end) {
  // The limits are linked to the edge here but bound to no intersection vertex yet; the callers do
  // that, using the two pointers given back.
  start = new KyrSubdConfusionLimitVertex;
  end = new KyrSubdConfusionLimitVertex;
  if (!start || !end) KyrSubdBlockThrowInternalError();
  edge->LinkStart(start);
  edge->LinkEnd(end);
}

}  // namespace

void KyrSubdConfusedEdge::CreateLimitVertices(KyrCurve* curve, KyrSubdIntersectionVertex* start,
                                              KyrSubdIntersectionVertex* end,
                                              KyrSubdBoolean orientation) {
  // An existing support curve means the limits were already made, so a second call raises instead
  // of replacing them.
  if (GetSupportCurve()) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* startLimit = nullptr;
  KyrSubdConfusionLimitVertex* endLimit = nullptr;
  SetSupportCurve(curve);
  LinkNewLimits(this, startLimit, endLimit);
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  // The two ends receive opposite orientations: with 1, the start vertex gets 1 and the end vertex
  // -1. A null vertex is accepted; its limit is still made and linked to the edge but bound to no
  // corner.
  if (start) start->SetStartConfusionLimits(startLimit, orientation, configuration);
  if (end) end->SetEndConfusionLimits(endLimit, Opposite(orientation), configuration);
}

void KyrSubdConfusedEdge::CreateLimitVerticesAtCorners(KyrCurve* curve,
                                                       KyrSubdIntersectionVertex* a,
                                                       KyrSubdIntersectionVertex* b, int cornerA,
                                                       int cornerB, KyrSubdBoolean orientation,
                                                       KyrSubdBoolean side) {
  if (GetSupportCurve()) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* first = a;
  KyrSubdOccurence* second = b;
  // The vertices are checked before the support curve is set. If the check were left to
  // SetLimitVerticesAtCorners, a refused call would leave the edge with a support, and a later
  // attempt would raise on it.
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  SetSupportCurve(curve);
  SetLimitVerticesAtCorners(a, b, cornerA, cornerB, orientation, side);
}

// The sides are given once the limits stand on the edge: the side rule checks them against
// their end of the edge.
void KyrSubdConfusedEdge::SetLimitVerticesAtCorners(KyrSubdIntersectionVertex* a,
                                                    KyrSubdIntersectionVertex* b, int cornerA,
                                                    int cornerB, KyrSubdBoolean orientation,
                                                    KyrSubdBoolean side) {
  KyrSubdOccurence* first = a;
  KyrSubdOccurence* second = b;
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* startLimit = nullptr;
  KyrSubdConfusionLimitVertex* endLimit = nullptr;
  LinkNewLimits(this, startLimit, endLimit);
  startLimit->SetStartSide(side);
  endLimit->SetEndSide(side);
  // The orientation decides which vertex is the start. With 1, `a` holds the start limit at
  // cornerA and `b` the end limit at cornerB; with -1, `a` holds the end limit and `b` the start
  // limit, each corner staying with its own vertex. With another value the limits stand on the
  // edge but are bound to neither vertex.
  if (orientation == KyrSubdBooleanTrue) {
    a->SetConfusionLimit(cornerA, startLimit);
    b->SetConfusionLimit(cornerB, endLimit);
  } else if (orientation == KyrSubdBooleanFalse) {
    a->SetConfusionLimit(cornerA, endLimit);
    b->SetConfusionLimit(cornerB, startLimit);
  }
}

void KyrSubdConfusedEdge::TakeExtremityPoints(KyrSubdEdge* edge, KyrSubdBoolean orientation) {
  KyrSubdOccurence* other = edge;
  // All four end vertices must be live, since each of them is used below; the checks come before
  // either point is changed.
  if (!IsLive(other) || !IsLive(GetStart()) || !IsLive(GetEnd()) || !IsLive(edge->GetStart()) ||
      !IsLive(edge->GetEnd()))
    KyrSubdBlockThrowInternalError();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  const bool along = orientation == KyrSubdBooleanTrue;
  // With 1 the start takes the start point of `edge`; with -1 it takes the end point, and the end
  // takes the start point. MergeIntoClass relies on this to bring each member of a merged ring
  // onto the same pair of points.
  KyrPointOnEdgeCurve* startPoint = (along ? edge->GetStart() : edge->GetEnd())->RetrievePOEC();
  KyrPointOnEdgeCurve* endPoint = (along ? edge->GetEnd() : edge->GetStart())->RetrievePOEC();
  GetStart()->SetSupportPoint(startPoint);
  GetEnd()->SetSupportPoint(endPoint);
}

// The sides go in before the limits are bound: a limit's side is its corner, and the side rule
// is checked against the edge only once the limit names its vertex.
void KyrSubdConfusedEdge::CreateLimitVerticesWithSides(KyrCurve* curve,
                                                       KyrSubdIntersectionVertex* start,
                                                       KyrSubdIntersectionVertex* end,
                                                       int startSide, int endSide,
                                                       KyrSubdBoolean orientation,
                                                       KyrSubdBoolean relativeOrientation) {
  KyrSubdOccurence* first = start;
  KyrSubdOccurence* second = end;
  if (GetSupportCurve() || !IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  // A side doubles as the corner index at its vertex, so it must lie between 0 and 3. These checks
  // come before the support curve is set, so a refused call leaves the edge unchanged.
  if (startSide < 0 || startSide > 3 || endSide < 0 || endSide > 3)
    KyrSubdBlockThrowInternalError();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  if (relativeOrientation != KyrSubdBooleanTrue && relativeOrientation != KyrSubdBooleanFalse &&
      relativeOrientation != KyrSubdBooleanUnset)
    KyrSubdBlockThrowInternalError();
  SetSupportCurve(curve);
  // Here the orientation is recorded against the class and does not exchange the ends: `start`
  // receives the start limit even at -1, unlike in SetLimitVerticesAtCorners.
  SetOriVsClass(orientation);
  KyrSubdConfusionLimitVertex* startLimit = nullptr;
  KyrSubdConfusionLimitVertex* endLimit = nullptr;
  LinkNewLimits(this, startLimit, endLimit);
  startLimit->SetSide(startSide);
  endLimit->SetSide(endSide);
  start->SetConfusionLimit(startSide, startLimit);
  end->SetConfusionLimit(endSide, endLimit);
}

void KyrSubdConfusedEdge::CopyLimitPoints(KyrSubdConfusedEdge* source, KyrSubdConfusedEdge* target,
                                          KyrSubdBoolean orientation) {
  if (!IsLive(source) || !IsLive(target)) KyrSubdBlockThrowInternalError();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  // The ends are gathered in arrays so that a reversed copy needs only one exchange on the source
  // side; the target order stays start, then end.
  KyrSubdBoundingVertex* from[2] = {source->GetStart(), source->GetEnd()};
  KyrSubdBoundingVertex* to[2] = {target->GetStart(), target->GetEnd()};
  for (KyrSubdBoundingVertex* vertex : {from[0], from[1], to[0], to[1]})
    if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  if (orientation == KyrSubdBooleanFalse) std::swap(from[0], from[1]);
  // Both points are read before either is written. If source and target were the same edge with
  // orientation -1, writing at once would overwrite the start point before it was read, and both
  // ends would get the same point.
  KyrPoint* points[2] = {from[0]->GetSupportPoint(), from[1]->GetSupportPoint()};
  to[0]->SetSupportPoint(points[0]);
  to[1]->SetSupportPoint(points[1]);
}
