// An edge curve laid flat onto an intersection edge: it takes the intersection edge's pairing
// (and, when asked, its support) in place of its own confusion. Also the edge curve's plain
// destruction and the input face it comes from.

#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrVqFace.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;
// The position on the boundary against the 2D disconnection.
constexpr int kBoundary = 3;

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* held = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
}

}  // namespace

void KyrSubdEdgeCurve::Destroy(KyrSubdArrayOccurenceP*) { Isolate(); }

// The confusion of an edge curve is simplified by dropping its partner, which must stand in a
// multiple confusion.
void KyrSubdEdgeCurve::SimplifyConfusion() {
  KyrSubdEdge* partner = GetConfusedEdge();
  if (!IsLive(partner) || partner->GetMultiConfused() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError(kAbort);
  // As the face surface drops its confused face: destroyed first, then collected.
  partner->Destroy(nullptr);
  Collect(partner);
}

void KyrSubdEdgeCurve::Flatten(KyrSubdIntersectionEdge* edge, KyrSubdBoolean mode) {
  KyrSubdOccurence* checked = edge;
  if (!IsLive(this) || !IsLive(checked)) KyrSubdBlockThrowInternalError(kAbort);
  if (!twinData_) BecomeTwin(KyrSubdBooleanTrue);
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!edge->GetClass() || !start || !end) KyrSubdBlockThrowInternalError(kAbort);
  start->SetPosiVs2DDisco(kBoundary);
  end->SetPosiVs2DDisco(kBoundary);
  if (mode == KyrSubdBooleanFalse)
    CopySupportLinks(edge);
  else if (mode != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError(kAbort);
  edge->SetFlattenedContainerFace(KyrSubdBooleanFalse);
  twinData_->CopyIntersectionLinks(edge, IsLeft());
}

// The support is taken over through the relative orientation of the confusion, which the
// support copy reads from the confused partner; a partner that is not the intersection edge
// stands aside for the copy, the intersection edge lying on the same class.
void KyrSubdEdgeCurve::DestroyMultiConfused() {
  KyrSubdEdge* partner = GetConfusedEdge();
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdIntersectionEdge* inter = partner->CastToIntersectionEdge();
  if (!inter) {
    KyrSubdIntersectionEdge* under = partner->RetrieveIE();
    KyrSubdOccurence* checked = under;
    if (!IsLive(checked)) KyrSubdBlockThrowInternalError(kAbort);
    SetConfusedEdge(under);
    try {
      Flatten(under, KyrSubdBooleanFalse);
    } catch (...) {
      SetConfusedEdge(partner);
      throw;
    }
    SetConfusedEdge(nullptr);
    if (partner->GetConfusedEdge() == this) partner->SetConfusedEdge(nullptr);
    partner->Isolate();
    Collect(partner);
    return;
  }
  // An intersection edge goes only when every one of its confusion limits is kept by the
  // multi-confusion.
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* limit = inter->GetConfusionLimit(corner);
    if (limit && limit->GetMultiConfused() != KyrSubdBooleanTrue) return;
  }
  Flatten(inter, KyrSubdBooleanFalse);
  SetConfusedEdge(nullptr);
  if (inter->GetConfusedEdge() == this) inter->SetConfusedEdge(nullptr);
  inter->Isolate();
  Collect(inter);
}

KyrVqFace* KyrSubdEdgeCurve::RetrieveOriginatingFace() {
  KyrSubdBoundingFace* face = RetrieveFace();
  if (!face || !IsLive(face)) KyrSubdBlockThrowInternalError(kBrokenLink);
  return face->RetrieveInputFace();
}
