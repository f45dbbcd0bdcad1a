// The two definition states of an edge domain: the chain of bounding edges and the compact block.
//
// Bookkeeping that the two states share:
// - the domain's reference on each edge: taken when the edge is linked into the domain
//   (AddedInto); a block made from a chain keeps it, and expanding that block hands it back to
//   the new chain, so no edge is linked or released on the way. A block installed by a reader
//   holds it alone: expansion links each edge and then releases the block's reference.
// - the attachment of a loop's curves on surface: the chain attaches the support of each
//   inserted edge curve; a loop's block keeps one attachment per curve (Clear detaches it), so
//   compaction attaches each curve once more before the chain lets go of it, and expansion
//   detaches it once the new chain holds it. A wire's edges are supported by their edge curves,
//   which the block does not keep.
#include <utility>
#include <vector>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLinkType.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {

/// Lets a frozen domain move its own support attachments while the definition changes state:
/// both temporary-change bits are set for the lifetime of the guard when they were not.
class TemporaryChange {
 public:
  explicit TemporaryChange(KyrOrxObject* object)
      : object_(object),
        set_(!object->HasStateBits(KyrOrxObject::kTemporaryChange1 |
                                   KyrOrxObject::kTemporaryChange2)) {
    if (set_) object_->SetStateBits(kBoth);
  }
  ~TemporaryChange() {
    if (set_) object_->ClearStateBits(kBoth);
  }
  TemporaryChange(const TemporaryChange&) = delete;
  TemporaryChange& operator=(const TemporaryChange&) = delete;

 private:
  static constexpr uint32_t kBoth = KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2;
  KyrOrxObject* object_;
  bool set_;
};

/// The flag bit of an orientation: set for anything but 1, with a null report for a value that
/// is neither 1 nor -1.
uintptr_t FlagOf(int orientation, uintptr_t bit) {
  if (orientation == 1) return 0;
  if (orientation != -1) KyrOrxnull();
  return bit;
}

}  // namespace

void KyrVqEdgeDomain::CompactDefinition() {
  if (IsCompactFirstEdge()) return;
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  // The block holds every bounding edge of the chain: a full loop, which counts its uses once,
  // holds each of them twice.
  unsigned count = 0;
  if (first) {
    KyrSubdBoundingEdge* edge = first;
    do {
      ++count;
      edge = GetNextEdgeInDomain(edge);
    } while (edge && edge != first);
  }
  if (!first) {
    if (GetNbCellUses() != 0)
      KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);
    return;
  }

  void** block = KyrOrxArrayPtrsNew(CompactSlotCount(count));
  block[0] = reinterpret_cast<void*>(static_cast<uintptr_t>(count));
  std::vector<KyrSubdBoundingEdge*> collected;
  collected.reserve(count);
  KyrSubdBoundingEdge* edge = first;
  for (unsigned i = 0; i < count; ++i, edge = GetNextEdgeInDomain(edge)) {
    collected.push_back(edge);
    KyrVqEdge* model = edge->GetVqEdge();
    uintptr_t slot = 0;
    if (model && model->GetInterface())
      slot = reinterpret_cast<uintptr_t>(static_cast<KyrEdge*>(model->GetInterface()));
    else
      KyrOrxnull();
    slot |= FlagOf(edge->GetOriVsClass(), kCompactOriVsEdgeBit);
    slot |= FlagOf(edge->GetOriVsEdgeDomain(), kCompactOriVsDomainBit);
    if (IsLoopKind()) {
      slot |= FlagOf(edge->GetSubdSide(nullptr, 0), kCompactSideBit);
      KyrPCurve* curve = edge->ReturnPCurve();
      if (!curve) KyrOrxnull();
      block[count + 1 + i] = curve;
    }
    block[1 + i] = reinterpret_cast<void*>(slot);
  }

  Inactivate(0);
  TemporaryChange change(this);
  for (KyrSubdBoundingEdge* bounding : collected) {
    if (IsLoopKind())
      if (KyrPCurve* curve = bounding->ReturnPCurve()) AttachSupport(curve);
    bounding->RemoveBackwardLinks();
    if (KyrVqEdge* model = bounding->GetVqEdge()) model->RemoveOccurence(bounding, 0);
    bounding->UnsetInsertedInDomain();
    bounding->SetEdgeDomain(nullptr);
  }
  for (KyrSubdBoundingEdge* bounding : collected) {
    bounding->SetPreviousInEdgeDomain(nullptr);
    bounding->SetNextInEdgeDomain(nullptr);
  }
  for (KyrSubdBoundingEdge* bounding : collected) bounding->IsolateAndDelete();

  SetCompactEdges(block);
  SetDefinitionWasCompacted(1);
}

void KyrVqEdgeDomain::ExpandDefinition() {
  if (!IsCompactFirstEdge()) return;
  void** block = static_cast<void**>(definition_);
  UnsetCompactFirstEdge();
  definition_ = nullptr;
  if (!block) {
    KyrOrxnull();
    return;
  }
  // The box describes the definition in either state: it is set aside while the chain is
  // rebuilt, whose links would reset it, and put back once the chain stands.
  KyrSubdBoundingBox* box = TakeCachedBox();
  try {
    ExpandBlock(block);
  } catch (...) {
    SetCachedBox(box);
    throw;
  }
  SetCachedBox(box);
}

void KyrVqEdgeDomain::ExpandBlock(void** block) {
  const unsigned count = GetCompactCount(block);
  const bool compacted = DefinitionWasCompacted() != 0;
  const bool unmodifiable = KyrOrxTransaction::TrueSearch(0x200) != nullptr || IsFrozen();
  bool allCurves = true;
  {
    TemporaryChange change(this);
    for (unsigned i = 0; i < count; ++i) {
      KyrPCurve* pcurve = IsLoopKind() ? static_cast<KyrPCurve*>(block[count + 1 + i]) : nullptr;
      if (IsLoopKind() && !pcurve) allCurves = false;
      const uintptr_t slot = reinterpret_cast<uintptr_t>(block[1 + i]);
      auto* edgeItf = reinterpret_cast<KyrEdge*>(slot & ~kCompactFlagMask);
      KyrVqEdge* model = edgeItf ? KyrOrxTopologyImpl::GetImplementVqEdge(edgeItf) : nullptr;
      if (!model) {
        KyrOrxnull();
        continue;
      }
      const KyrSubdBoolean oriVsEdge =
          (slot & kCompactOriVsEdgeBit) ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
      const KyrSubdBoolean oriVsDomain =
          (slot & kCompactOriVsDomainBit) ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;

      KyrVqVertex* startVertex = nullptr;
      KyrVqVertex* endVertex = nullptr;
      model->GetVerticesImpl(&startVertex, &endVertex);
      KyrPointOnEdgeCurve* startPoint = nullptr;
      KyrPointOnEdgeCurve* endPoint = nullptr;
      model->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
      short curveOrientation = 2;
      KyrEdgeCurve* curve = model->GetCurve(&curveOrientation);
      if ((oriVsEdge == KyrSubdBooleanFalse && curveOrientation == 1) ||
          (oriVsEdge == KyrSubdBooleanTrue && curveOrientation == -1)) {
        std::swap(startVertex, endVertex);
        std::swap(startPoint, endPoint);
      }

      auto* use = new KyrSubdEdgeCurve();
      use->SetIsModifiable(unmodifiable ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
      use->SetClass(model);
      use->SetOriVsClass(oriVsEdge);
      ChainInsertAfter(use, GetLastEdgeNoExpand());
      use->SetOriVsEdgeDomain(oriVsDomain);
      if (!compacted) model->AddedInto(this, KyrVqLinkType::ThroughSubdEdge(use));

      auto* start = new KyrSubdBoundingVertex(startPoint);
      auto* end = new KyrSubdBoundingVertex(endPoint);
      start->SetClass(startVertex);
      end->SetClass(endVertex);
      use->LinkStart(start);
      use->LinkEnd(end);
      use->SetSupportCurve(IsLoopKind() ? static_cast<KyrCurve*>(pcurve) : curve);
      if (pcurve) DetachSupport(pcurve);
      use->RemoveBackwardLinks();

      if (!compacted) {
        const bool guarded = !model->HasStateBits(KyrOrxObject::kReleaseGuard);
        if (guarded) model->SetStateBits(KyrOrxObject::kReleaseGuard);
        const unsigned long left = model->Release();
        if (guarded && left != 0) model->ClearStateBits(KyrOrxObject::kReleaseGuard);
      }
    }
  }
  KyrOrxArrayPtrsDel(block, CompactSlotCount(count));
  SetDefinitionWasCompacted(0);

  if (IsLoopKind() && allCurves) {
    try {
      VqDone();
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      KyrOrxOutput& err = KyrOrxOutput::GetErr();
      err << " **** ERROR in Loop->VqDone() tag=" << GetTag() << KyrOrxEndl;
      Dump(err);
      error.Flush();
    }
  }
}

void KyrVqEdgeDomain::CompactDirectAccess(unsigned position, KyrEdge*& edge, KyrPCurve*& curve,
                                          KyrSubdBoolean& oriVsEdge, KyrSubdBoolean& oriVsDomain,
                                          short& side, short direction) const {
  edge = nullptr;
  curve = nullptr;
  oriVsEdge = KyrSubdBooleanTrue;
  oriVsDomain = KyrSubdBooleanTrue;
  side = 1;
  void** block = GetCompactBlock();
  const unsigned count = GetCompactCount(block);
  if (!block || position >= count) {
    KyrOrxnull();
    return;
  }
  const unsigned entry = direction == 1 ? position : count - 1 - position;
  const uintptr_t slot = reinterpret_cast<uintptr_t>(block[1 + entry]);
  edge = reinterpret_cast<KyrEdge*>(slot & ~kCompactFlagMask);
  if (IsLoopKind()) curve = static_cast<KyrPCurve*>(block[count + 1 + entry]);
  if (slot & kCompactOriVsEdgeBit) oriVsEdge = KyrSubdBooleanFalse;
  if (slot & kCompactOriVsDomainBit) oriVsDomain = KyrSubdBooleanFalse;
  if (slot & kCompactSideBit) side = -1;
  if (!edge) KyrOrxnull();
}
