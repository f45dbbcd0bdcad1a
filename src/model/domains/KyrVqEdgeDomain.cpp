// Life, boxes and clearing of an edge domain.
#include "KyrVqEdgeDomain.h"

#include "KyrEdge.h"
#include "KyrLocation.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqLinkType.h"

// The definition is one untyped pointer whose meaning hangs on the compact flag: a block of slots
// when set, the first bounding edge of a chain when clear. Clear therefore tests the flag before
// it reads the pointer, and hands over to ClearCompact or ClearChain. The two oriented box caches
// are owned here and are dropped whenever the base box is reset, the limits are reframed or the
// domain is cleared. Model edges are let go under a release guard, which stays set if the release
// brought the count to 0.
KYR_VQ_DEFINE_META(KyrVqEdgeDomain, KyrVqDomain)

KyrVqEdgeDomain::KyrVqEdgeDomain(KyrOrxContainer* container, short dimension, short highDimension,
                                 KyrVqBody* body, short location)
    : KyrVqDomain(container, dimension, highDimension, body, location) {}

KyrVqEdgeDomain::KyrVqEdgeDomain(KyrOrxContainer* container, short highDimension, KyrVqBody* body)
    : KyrVqDomain(container, 1, highDimension, body) {}

KyrVqEdgeDomain::~KyrVqEdgeDomain() {
  definition_ = nullptr;
  DestroyOrientedBoxes();
}

void KyrVqEdgeDomain::SetEdgeDomainFlag(uint16_t flag, bool on) {
  const uint16_t flags = GetEdgeDomainFlags();
  // The operators promote to int, hence the cast back to 16 bits. With flags 12 (done 4 and
  // compact 8), switching 8 off gives 12 & ~8 = 4, so done is untouched.
  SetEdgeDomainFlags(static_cast<uint16_t>(on ? (flags | flag) : (flags & ~flag)));
}

bool KyrVqEdgeDomain::IsFullLoop() const {
  return IsLoopKind() && GetLocation() == KyrLocationFull;
}

void KyrVqEdgeDomain::DestroyOrientedBoxes() {
  SetOrientedBoxCache(nullptr);
  SetOrientedBoxCloudCache(nullptr);
}

void KyrVqEdgeDomain::SetOrientedBoxCache(KyrMathOBB* box) {
  // Storing the box already held must do nothing: without this test it would be deleted and then
  // kept as a dangling pointer.
  if (box == obb_) return;
  delete obb_;
  obb_ = box;
}

void KyrVqEdgeDomain::SetOrientedBoxCloudCache(KyrMathOBBCloud* cloud) {
  if (cloud == obbCloud_) return;
  delete obbCloud_;
  obbCloud_ = cloud;
}

// Boxes ------------------------------------------------------------------------------------------

KyrVqTopology::KyrVqCachedBoundingBox KyrVqEdgeDomain::GetCachedBoxStatus() const {
  if (GetCachedBox() || obb_ || obbCloud_) return CachedBoxToReset;
  return CachedBoxNone;
}

void KyrVqEdgeDomain::ResetCachedBox() {
  KyrVqDomain::ResetCachedBox();
  DestroyOrientedBoxes();
}

KyrOrxAttribute* KyrVqEdgeDomain::ReframeDesignLimits(double scale, KyrCloneManager* manager) {
  DestroyOrientedBoxes();
  return KyrVqDomain::ReframeDesignLimits(scale, manager);
}

void KyrVqEdgeDomain::ResetBoundingBox() {
  // The definition may be walked as a chain only when the flag is clear; a block has no engine
  // boxes to reset.
  if (!IsCompactFirstEdge()) {
    if (KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand()) {
      KyrSubdBoundingEdge* edge = first;
      do {
        edge->ResetBoundingBox();
        // The walk ends either on a null successor or on coming back to the first edge.
        edge = GetNextEdgeInDomain(edge);
      } while (edge && edge != first);
    }
  }
  KyrVqDomain::ResetCachedBox();
  // The modified mark is set only when a dynamic object exists and asks for difference tracking.
  if (const KyrOrxDynObject* dyn = GetDynObject(); dyn && dyn->AsksDifferenceTracking())
    SetDiff_Modified();
  DestroyOrientedBoxes();
  if (HasAttributes()) InvalidateExtendedCachesOnTopology();
}

// Clearing ---------------------------------------------------------------------------------------

namespace {

/// Releases the reference that `holder` keeps on `object` (a compact block's reference on its
/// edge), under the object's release guard when it was clear; the guard stays set when the
/// release answers 0, so that the object waits for its remover.
void ReleaseHeldReference(KyrOrxObject* object) {
  // Remembers whether the guard was clear, so that one set by a caller is not cleared here.
  const bool guarded = !object->HasStateBits(KyrOrxObject::kReleaseGuard);
  if (guarded) object->SetStateBits(KyrOrxObject::kReleaseGuard);
  const unsigned long count = object->Release();
  if (guarded && count != 0) object->ClearStateBits(KyrOrxObject::kReleaseGuard);
}

}  // namespace

void KyrVqEdgeDomain::ClearCompact() {
  void** block = static_cast<void**>(definition_);
  // The flag and pointer are reset before any release, so the domain already reads as an empty
  // chain while its edges are let go; the local pointer keeps the block.
  UnsetCompactFirstEdge();
  definition_ = nullptr;
  if (!block) {
    KyrOrxnull();
    return;
  }
  const unsigned count = GetCompactCount(block);
  for (unsigned i = 0; i < count; ++i) {
    const uintptr_t slot = reinterpret_cast<uintptr_t>(block[1 + i]);
    // The low three bits carry flags, so they must be masked before use: a slot of 0x1003 gives
    // the edge at 0x1000 with both orientations -1.
    auto* edge = reinterpret_cast<KyrEdge*>(slot & ~kCompactFlagMask);
    // Curves follow all the edges. In a loop of 3 uses, slots 1 to 3 hold edges and 4 to 6 curves,
    // so use i = 1 finds its curve in slot 5.
    auto* curve = IsLoopKind() ? static_cast<KyrPCurve*>(block[count + 1 + i]) : nullptr;
    if (KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr)
      ReleaseHeldReference(impl);
    else
      KyrOrxnull();
    if (curve) DetachSupport(curve);
  }
  KyrOrxArrayPtrsDel(block, CompactSlotCount(count));
}

void KyrVqEdgeDomain::ClearChain() {
  if (IsLoopKind() && IsConfusedLoop() == KyrSubdBooleanTrue) return;
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return;
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue) {
    KyrSubdBoundingEdge* edge = first;
    do {
      if (edge->ReturnEdgeDomain() != this) KyrSubdBlockThrowInternalError();
      edge->RemoveBackwardLinks();
      // The successor is read after the backward links are removed, so the walk relies on that
      // call keeping the forward link.
      edge = GetNextEdgeInDomain(edge);
    } while (edge && edge != first);
    return;
  }
  // The first edge is read afresh on each pass because the previous one may be deleted; the loop
  // ends only because ChainRemove moves the first edge on.
  while (KyrSubdBoundingEdge* edge = GetFirstEdgeNoExpand()) {
    if (!KyrSubdOccurence::IsLive(edge) || edge->ReturnEdgeDomain() != this)
      KyrSubdBlockThrowInternalError();
    ChainRemove(edge);
    edge->Isolate();
    if (KyrVqEdge* model = edge->GetVqEdge()) {
      const bool guarded = IsLoopKind() && !model->HasStateBits(KyrOrxObject::kReleaseGuard);
      if (guarded) model->SetStateBits(KyrOrxObject::kReleaseGuard);
      const unsigned long count = model->RemovedFrom(this, KyrVqLinkType::ThroughSubdEdge(edge),
                                                     KyrIOrxContainer::kKeepDependancies);
      if (guarded && count != 0) model->ClearStateBits(KyrOrxObject::kReleaseGuard);
    }
    KyrSubdOccurence* occurrence = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

void KyrVqEdgeDomain::ReleaseChainedEdgeCurves() noexcept {
  if (IsCompactFirstEdge()) return;
  try {
    while (KyrSubdBoundingEdge* edge = GetFirstEdgeNoExpand()) {
      // A foreign, dead or other kind of edge ends the work quietly, where ClearChain would throw;
      // the rest of the chain stays as it is.
      if (!KyrSubdOccurence::IsLive(edge) || edge->ReturnEdgeDomain() != this ||
          edge->IsEC() != KyrSubdBooleanTrue)
        return;
      ChainRemove(edge);
      // The edge curve lets its model edge go when it is isolated: the link to undo is read
      // first, or the model edge keeps the reference this loop took and outlives its factory.
      KyrVqEdge* model = edge->GetVqEdge();
      const KyrVqLinkType link = KyrVqLinkType::ThroughSubdEdge(edge);
      edge->Isolate();
      if (model) model->RemovedFrom(this, link, KyrIOrxContainer::kKeepDependancies);
      KyrSubdOccurence* occurrence = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  } catch (...) {
    // A destructor raises nothing: what could not go is left.
  }
}

void KyrVqEdgeDomain::Clear() {
  if (IsCompactFirstEdge()) {
    ClearCompact();
  } else {
    // ClearChain makes the same test, but returning here also spares the base part and the
    // oriented boxes.
    if (IsLoopKind() && IsConfusedLoop() == KyrSubdBooleanTrue) return;
    ClearChain();
  }
  KyrVqDomain::Clear();
  DestroyOrientedBoxes();
}
