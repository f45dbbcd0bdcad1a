#include "KyrIOrxContainer.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLinkType.h"
#include "KyrVqVertex.h"

namespace {
/// The subdivision edge behind `occurrence` when it is one and alive; otherwise a null report
/// and null. Every engine edge answers the edge cast with itself, so no run-time type test is
/// needed.
KyrSubdEdge* LiveSubdEdge(KyrSubdOccurence* occurrence) {
  KyrSubdEdge* subdEdge = occurrence ? occurrence->CastToEdge() : nullptr;
  if (!subdEdge || subdEdge->GetCollectorMark() != KyrSubdOccurence::kLiveMark) {
    KyrOrxnull();
    return nullptr;
  }
  return subdEdge;
}

/// Records a lying-on change on `edge` when its dynamic object tracks differences.
void NoteLyingOnChange(KyrVqEdge* edge) {
  KyrOrxDynObject* dyn = edge->GetDynObject();
  if (dyn && dyn->AsksDifferenceTracking()) dyn->LyingOnChanged();
}

/// Keeps `edge` alive until the end of the scope: the reference an occurrence holds on its class
/// may be the edge's last one (an edge that has left its factory), and the occurrence lets go of
/// it in the middle of the edge's own bookkeeping.
struct KeepAlive {
  explicit KeepAlive(KyrVqEdge* held) : edge(held) {
    if (edge) edge->AddRef();
  }
  ~KeepAlive() {
    if (edge) edge->Release();
  }
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;
  KyrVqEdge* edge;
};
}  // namespace

// An intersection edge lying on this edge gives its end vertices to the vertices at the
// matching ends: straight when the edge and the occurrence run the same way, crosswise
// otherwise.
void KyrVqEdge::LinkPairedVertices(KyrSubdEdge* subdEdge) {
  short orientation = GetGeometryOrientation();
  if (subdEdge->GetOriVsClass() == KyrSubdBooleanFalse) orientation = static_cast<short>(-orientation);
  KyrSubdBoundingVertex* first = nullptr;
  KyrSubdBoundingVertex* second = nullptr;
  if (orientation == 1) {
    first = subdEdge->GetStart();
    second = subdEdge->GetEnd();
  } else if (orientation == -1) {
    first = subdEdge->GetEnd();
    second = subdEdge->GetStart();
  } else {
    KyrOrxnull();
  }
  if (subdEdge->IsIE() != KyrSubdBooleanTrue) return;
  if (startVertex_ && first) startVertex_->LinkOccurence(first);
  if (endVertex_ && second) endVertex_->LinkOccurence(second);
}

void KyrVqEdge::LinkOccurence(KyrSubdOccurence* occurrence) {
  KyrSubdEdge* subdEdge = LiveSubdEdge(occurrence);
  if (!subdEdge) return;
  KyrVqEdgeDomain* domain = nullptr;
  if (subdEdge->IsEC() == KyrSubdBooleanTrue && subdEdge->IsInsertedInDomain())
    domain = subdEdge->RetrieveEdgeDomain();
  KyrVqEdge* old = subdEdge->GetVqEdge();
  bool listed = true;
  if (old != this && domain) {
    if (subdEdge->IsModifiable() != KyrSubdBooleanTrue) InvalidUpwardModelisation();
    const KyrVqLinkType link = KyrVqLinkType::ThroughSubdEdge(subdEdge);
    if (old) {
      const KeepAlive keep(old);
      old->RemoveOccurence(subdEdge, 0);
      old->RemovedFrom(domain, link, KyrIOrxContainer::kKeepDependancies);
    }
    subdEdge->SetClass(this);
    AddedInto(domain, link);
    listed = false;
  } else if (old != this) {
    if (old) old->RemoveOccurence(subdEdge, 0);
    subdEdge->SetClass(this);
    if ((startVertex_ || endVertex_) && subdEdge->IsLyingOn() == KyrSubdBooleanTrue) LinkPairedVertices(subdEdge);
  }
  if (listed && !subdEdge->IsContainedInClassOccurences()) {
    subdEdges_.Add(subdEdge);
    if (!(flags_ & kFlagHiddenOccurrence) && subdEdge->IsHiddenOccurence() == KyrSubdBooleanTrue)
      flags_ |= kFlagHiddenOccurrence;
    subdEdge->SetContainedInClassOccurences();
  }
  if (flags_ & kFlagHiddenOccurrence) NoteLyingOnChange(this);
}

KyrSubdStatus KyrVqEdge::RemoveOccurence(KyrSubdOccurence* occurrence, int check) {
  KyrSubdEdge* subdEdge = LiveSubdEdge(occurrence);
  if (!subdEdge) return KyrSubdStatusKept;
  if (subdEdge->GetVqEdge() != this) InvalidUpwardModelisation();
  const KeepAlive keep(this);
  subdEdge->SetClass(nullptr);
  if (subdEdges_.Remove(subdEdge) >= 0) {
    if (!subdEdge->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError(0x2000d);
    subdEdge->UnSetContainedInClassOccurences();
  } else if (check) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  // An empty list alone does not say that the edge has lost its last use: the uses of an edge
  // domain that has left its upward-links context (a shared vertex moved into another body takes
  // the domain out with it) are off the list but still chain the edge, and the edge's count of
  // bounding uses still counts them. Such an edge must stay in its factory for its domain.
  const bool lastUse = subdEdges_.GetCount() == 0 && GetTopologyUsage() == 0;
  const KyrSubdStatus status = (lastUse && !IsFrozen()) ? KyrSubdStatusReplaced : KyrSubdStatusKept;
  NoteLyingOnChange(this);
  return status;
}

void KyrVqEdge::RemoveUpwardLink(KyrSubdOccurence* occurrence) {
  KyrSubdEdge* subdEdge = LiveSubdEdge(occurrence);
  if (!subdEdge) return;
  if (subdEdges_.Remove(subdEdge) < 0) return;
  if (!subdEdge->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError(0x2000d);
  subdEdge->UnSetContainedInClassOccurences();
}
