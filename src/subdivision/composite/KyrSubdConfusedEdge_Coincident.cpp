// Confused edges that stand for one stretch of coincidence: their ring, their set-aside edges
// and the face on which their confusion lies.
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"

// Answers two questions about a confused edge through its partner and releases edges tied to it.
// The queries step from a confused edge to an associated intersection edge and read the confusion
// limits there; a missing link on the way gives false or null, not an error. The releases detach
// an edge before handing it to the global garbage collector.
KyrSubdBoolean KyrSubdConfusedEdge::NextReportHasConfusionLimit() {
  KyrSubdConfusedEdge* next = _Report;
  if (!next || !IsLive(next)) return KyrSubdBooleanFalse;
  KyrSubdEdge* partner = next->GetConfusedEdge();
  if (!partner || !IsLive(partner)) return KyrSubdBooleanFalse;
  KyrSubdIntersectionEdge* inter = partner->CastToIntersectionEdge();
  return inter ? inter->HasConfusionLimit() : KyrSubdBooleanFalse;
}

// Each member's successor is read before the member goes.
void KyrSubdConfusedEdge::ReleasePartnerRing() {
  KyrSubdEdge* partner = GetConfusedEdge();
  KyrSubdConfusedEdge* first = partner ? partner->CastToConfusedEdge() : nullptr;
  if (!first) return;
  KyrSubdConfusedEdge* member = first;
  do {
    KyrSubdConfusedEdge* next = member->_Report;
    member->Isolate();
    KyrSubdOccurence* occurrence = member;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
    // A null successor ends the walk as well as a return to the first member, so an open chain or
    // a lone edge is released like a closed ring.
    member = next;
  } while (member && member != first);
}

// On return neither edge has a set-aside edge. If only one side had one, it is unlinked but not
// destroyed.
void KyrSubdConfusedEdge::MergePotentiallyRemoved(KyrSubdConfusedEdge* other) {
  KyrSubdOccurence* checked = other;
  if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* mine = _PotentiallyRemoved;
  KyrSubdConfusedEdge* theirs = other->_PotentiallyRemoved;
  if (!theirs) {
    _PotentiallyRemoved = nullptr;
    return;
  }
  if (!mine) {
    other->_PotentiallyRemoved = nullptr;
    return;
  }
  // With containers A and B both set-aside edges are destroyed; with A and A only the other's is,
  // and this edge's is merely unlinked.
  const bool apart = mine->GetContainer() != theirs->GetContainer();
  // Both links are cleared before the destruction below, so neither edge still names a collected
  // one.
  _PotentiallyRemoved = nullptr;
  other->_PotentiallyRemoved = nullptr;
  for (KyrSubdConfusedEdge* edge : {theirs, apart && mine != theirs ? mine : nullptr}) {
    if (!edge) continue;
    edge->Destroy(nullptr);
    KyrSubdOccurence* occurrence = edge;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

namespace {

// The last limit set of LL, LR, RL, RR, null when none.
KyrSubdConfusionLimitEdge* LastLimit(KyrSubdIntersectionEdge* edge) {
  KyrSubdConfusionLimitEdge* limit = nullptr;
  edge->GetAnyConfusionLimit(&limit);
  return limit;
}

}  // namespace

// The face is the container of the partner's linked intersection edge, returned only when both
// intersection edges carry a confusion limit and the check through the limit's loop agrees.
KyrSubdFace* KyrSubdConfusedEdge::GetConfusionFace() {
  KyrSubdEdge* partner = GetConfusedEdge();
  KyrSubdIntersectionEdge* inter = partner ? partner->CastToIntersectionEdge() : nullptr;
  if (!inter || inter->HasConfusionLimit() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdIntersectionEdge* linked = inter->GetInter();
  if (!linked || linked->HasConfusionLimit() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdOccurence* holder = linked->GetContainer();
  if (!holder || holder->IsFace() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdConfusionLimitEdge* limit = LastLimit(inter);
  KyrVqEdgeDomain* domain = limit ? limit->RetrieveEdgeDomain() : nullptr;
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  auto* confused = loop ? dynamic_cast<KyrSubdConfusedFace*>(loop->GetOwningSubdFace()) : nullptr;
  // The loop's confused face must lie in that same container; a limit leading to another face
  // gives null.
  if (!confused || confused->GetContainer() != holder) return nullptr;
  return dynamic_cast<KyrSubdFace*>(holder);
}
