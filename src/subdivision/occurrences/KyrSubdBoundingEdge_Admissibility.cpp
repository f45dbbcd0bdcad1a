// The continuation of a lay-down interval onto the next pair of edges: when an interval of a
// wire laid down on a shell reaches a vertex, the vertex at the far side of the other edge is
// laid on this edge; where it lands decides whether the next interval bridges the corner or
// extends both stretches, and the next interval is made from the leading end on.

#include <algorithm>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// Isolates `vertex` (may be null) and hands it to the garbage collector.
void Collect(KyrSubdIntersectionVertex*& vertex) {
  if (!vertex) return;
  vertex->Isolate();
  KyrSubdOccurence* gone = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  vertex = nullptr;
}

// The model vertex of `kept` absorbs that of `absorbed` when they differ; both must exist.
void MergeModelVertices(KyrSubdIntersectionVertex* kept, KyrSubdIntersectionVertex* absorbed,
                        KyrSoftwareConfiguration* configuration) {
  KyrVqVertex* into = kept ? kept->GetVqVertex() : nullptr;
  KyrVqVertex* from = absorbed ? absorbed->GetVqVertex() : nullptr;
  if (!into || !from) KyrSubdBlockThrowInternalError();
  if (into != from) into->Merge(from, configuration);
}

// TRUE when `vertex` lies on a vertex, FALSE inside an edge; anything else is refused.
bool AtVertex(KyrSubdIntersectionVertex* vertex) {
  const KyrSubdBoolean placed = vertex->IsPlacedAtVertex();
  if (placed == KyrSubdBooleanTrue) return true;
  if (placed == KyrSubdBooleanFalse) return false;
  KyrSubdBlockThrowInternalError();
}

// The class of the bounding vertex that holds `vertex` (placed at a vertex).
KyrVqCell* HolderClass(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* holder = vertex->GetContainer();
  if (!IsLive(holder)) KyrSubdBlockThrowInternalError();
  return holder->GetClass();
}

}  // namespace

KyrSubdLayDownInterval* KyrSubdBoundingEdge::ComputeAdmissibility(KyrSubdBoolean direction,
                                                                  KyrSubdEdge* other,
                                                                  KyrSubdBoundingVertex* limit,
                                                                  KyrSubdLayDownInterval* interval,
                                                                  double tolerance) {
  if (!other || !limit || !interval) KyrSubdBlockThrowInternalError();
  if (direction != KyrSubdBooleanTrue && direction != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  const bool forward = direction == KyrSubdBooleanTrue;
  // The leading end of the interval in `direction`: Q ends the stretch on this edge's side, R is
  // that stretch's other end, T ends the other stretch.
  KyrSubdIntersectionVertex* q = forward ? interval->GetFirstEnd() : interval->GetSecondEnd();
  KyrSubdIntersectionVertex* r = forward ? interval->GetFirstStart() : interval->GetSecondStart();
  KyrSubdIntersectionVertex* t = forward ? interval->GetSecondEnd() : interval->GetFirstEnd();
  if (!q || !r || !t) KyrSubdBlockThrowInternalError();
  if (!AtVertex(t)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* tHolder = t->GetContainer();
  KyrVqVertex* corner = tHolder ? dynamic_cast<KyrVqVertex*>(tHolder->GetClass()) : nullptr;
  if (!corner || !q->GetVqVertex() || !t->GetVqVertex()) KyrSubdBlockThrowInternalError();

  // W is the vertex of the other edge at the corner T stands on, Wo its far vertex.
  KyrSubdBoundingVertex* start = other->GetStart();
  KyrSubdBoundingVertex* end = other->GetEnd();
  if (!start || !end) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* w = nullptr;
  KyrSubdBoundingVertex* far = nullptr;
  if (start->GetClass() == corner) {
    w = start;
    far = end;
  } else if (end->GetClass() == corner) {
    w = end;
    far = start;
  } else {
    KyrSubdBlockThrowInternalError();
  }

  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;

  // The corner laid on this edge, within the corner's own gap when it is larger.
  KyrSubdIntersectionVertex* x1 = nullptr;
  KyrSubdIntersectionVertex* x2 = nullptr;
  const double reach = std::max(tolerance, corner->ComputeGap());
  if (w->DepositProjectionOnEdge(this, nullptr, nullptr, reach, x1, x2) != 1) return nullptr;
  if (!x1 || !x2 || !x1->GetVqVertex() || !x2->GetVqVertex()) KyrSubdBlockThrowInternalError();
  MergeModelVertices(q, x1, configuration);
  MergeModelVertices(t, x2, configuration);

  // A bridge goes from the leading end to the deposit; an extension carries both stretches on
  // past it, when the deposit stands where the stretch on this edge already reached a vertex.
  bool extension = false;
  const bool qAtVertex = AtVertex(q);
  const bool x1AtVertex = AtVertex(x1);
  if (!qAtVertex && x1AtVertex)
    extension = AtVertex(r) && HolderClass(r) == HolderClass(x1);
  else if (qAtVertex && x1AtVertex)
    extension = HolderClass(q) == HolderClass(x1);
  else if (qAtVertex && !x1AtVertex)
    extension = true;

  if (!extension)
    return forward ? new KyrSubdLayDownInterval(q, x1, t, x2, this, other)
                   : new KyrSubdLayDownInterval(t, x2, q, x1, other, this);

  // The far end of the extension: the limit laid on the other edge, or else the other edge's
  // far vertex laid on this edge; with both, the one that does not fall back on the deposit.
  KyrSubdIntersectionVertex* y1 = nullptr;  // the limit on the other edge
  KyrSubdIntersectionVertex* y2 = nullptr;  // the limit on this edge
  KyrSubdIntersectionVertex* z1 = nullptr;  // the far vertex on this edge
  KyrSubdIntersectionVertex* z2 = nullptr;  // the far vertex on the other edge
  KyrSubdIntersectionVertex* farOnThis = nullptr;
  KyrSubdIntersectionVertex* farOnOther = nullptr;
  bool failed = false;
  const int limitLanded =
      limit->DepositProjectionOnEdge(other, nullptr, nullptr, tolerance, y1, y2);
  if (limitLanded == -1) {
    if (far->DepositProjectionOnEdge(this, nullptr, nullptr, tolerance, z1, z2) == 1) {
      farOnThis = z1;
      farOnOther = z2;
    } else {
      failed = true;
    }
  } else if (limitLanded == 1) {
    farOnThis = y2;
    farOnOther = y1;
    if (!qAtVertex &&
        far->DepositProjectionOnEdge(this, nullptr, nullptr, tolerance, z1, z2) == 1) {
      if (y1 && y1->AreConfused(x2, -1) == KyrSubdBooleanTrue) {
        Collect(y1);
        Collect(y2);
        farOnThis = z1;
        farOnOther = z2;
      } else {
        Collect(z1);
        Collect(z2);
      }
    }
  } else {
    failed = true;
  }
  if (failed) {
    Collect(x1);
    Collect(x2);
    return nullptr;
  }
  if (!farOnThis || !farOnOther) KyrSubdBlockThrowInternalError();
  // A far end that falls back on the deposit leaves an interval of no length: its ends are one
  // vertex each.
  if (farOnThis->AreConfused(x1, -1) == KyrSubdBooleanTrue ||
      farOnOther->AreConfused(x2, -1) == KyrSubdBooleanTrue) {
    MergeModelVertices(q, farOnThis, configuration);
    MergeModelVertices(t, farOnOther, configuration);
  }
  return forward ? new KyrSubdLayDownInterval(x1, farOnThis, x2, farOnOther, this, other)
                 : new KyrSubdLayDownInterval(x2, farOnOther, x1, farOnThis, other, this);
}
