/*
 * Keeps the kind, the upward-link count and the body context of each topology of the model.
 * Dimension, high dimension and count share one word; the casts read the first two and let one
 * implementation pointer be used as its exact class. Active topologies that are not bodies form a
 * doubly linked circle through their context body, and SetUpwardLinksComputedForBody is where they
 * enter or leave it here, so construction, Clear and destruction all go through it. Each such
 * member holds a reference on the body, balanced when it leaves.
 */
#include "KyrVqTopology.h"

#include "KyrBody.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrTopBRepCache.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqTopologyDynObject.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

KYR_VQ_DEFINE_META(KyrVqTopology, KyrOrxObject)

namespace {
// Kind of the platform transaction that runs on a body and forbids it to leave its context.
constexpr int kBodyTransactionKind = 8;
}  // namespace

KyrVqTopology::KyrVqTopology(KyrOrxContainer* container, short dimension, short highDimension,
                             KyrVqBody* body)
    : KyrOrxTopologyImpl(container) {
  // The link count in bits 0-19 starts at 0. A shell, dimension 2 and high dimension 3, gives
  // 0x200000 | 0x1800000 = 0x1A00000; a face, 2 and 0, gives 0x200000.
  kind_ = (static_cast<uint32_t>(dimension) & 7u) << kDimensionShift |
          (static_cast<uint32_t>(highDimension) & 3u) << kHighDimensionShift;
  // The kind word has to be written first, because the change of context asks IsBody() to choose
  // between joining a circle and only recording the body.
  if (body) SetUpwardLinksComputedForBody(body);
}

// Leaving the context here keeps the circle neighbours from pointing at a dead object and gives
// back the reference on the body. After Clear() it does nothing, since the context is already
// null.
KyrVqTopology::~KyrVqTopology() { SetUpwardLinksComputedForBody(nullptr); }

void KyrVqTopology::Clear() {
  SetUpwardLinksComputedForBody(nullptr);
  KyrOrxTopologyImpl::Clear();
}

// Kind accessors and casts -------------------------------------------------------------------

namespace {
// The static_cast is unchecked: it relies on both dimension fields together naming one class.
// Dimension alone is not enough, as an edge (1, 0), a loop (1, 2) and a wire (1, 3) all have
// dimension 1.
template <class T>
T* CastIfKind(const KyrVqTopology* t, short dimension, short highDimension) {
  return (t->GetDimension() == dimension && t->GetHighDimension() == highDimension)
             ? static_cast<T*>(const_cast<KyrVqTopology*>(t))
             : nullptr;
}
}  // namespace

KyrVqBody* KyrVqTopology::CastToBody() const { return CastIfKind<KyrVqBody>(this, 4, 0); }
KyrVqEdge* KyrVqTopology::CastToEdge() const { return CastIfKind<KyrVqEdge>(this, 1, 0); }
KyrVqFace* KyrVqTopology::CastToFace() const { return CastIfKind<KyrVqFace>(this, 2, 0); }
KyrVqVolume* KyrVqTopology::CastToVolume() const { return CastIfKind<KyrVqVolume>(this, 3, 0); }
KyrVqVertex* KyrVqTopology::CastToVertex() const { return CastIfKind<KyrVqVertex>(this, 0, 0); }
KyrVqLoop* KyrVqTopology::CastToLoop() const { return CastIfKind<KyrVqLoop>(this, 1, 2); }
KyrVqWire* KyrVqTopology::CastToWire() const { return CastIfKind<KyrVqWire>(this, 1, 3); }
KyrVqShell* KyrVqTopology::CastToShell() const { return CastIfKind<KyrVqShell>(this, 2, 3); }
KyrVqLump* KyrVqTopology::CastToLump() const { return CastIfKind<KyrVqLump>(this, 3, 3); }
KyrVqVertexInFace* KyrVqTopology::CastToVertexInFace() const {
  return CastIfKind<KyrVqVertexInFace>(this, 0, 2);
}
KyrVqVertexInVolume* KyrVqTopology::CastToVertexInVolume() const {
  return CastIfKind<KyrVqVertexInVolume>(this, 0, 3);
}

KyrVqCell* KyrVqTopology::CastToCell(short dimension) const {
  // A body has high dimension 0 just as cells do, so it must be excluded by its own test.
  if (IsDomain() || IsBody()) return nullptr;
  if (dimension != -1 && GetDimension() != dimension) return nullptr;
  return static_cast<KyrVqCell*>(const_cast<KyrVqTopology*>(this));
}

KyrVqDomain* KyrVqTopology::CastToDomain() const {
  return IsDomain() ? static_cast<KyrVqDomain*>(const_cast<KyrVqTopology*>(this)) : nullptr;
}

KyrVqDomain* KyrVqTopology::CastToDomain(short dimension, short highDimension) const {
  // Without this test a request with high dimension 0 would match a cell, for instance (2, 0) on a
  // face, and cast it to a domain.
  if (!IsDomain()) return nullptr;
  return CastIfKind<KyrVqDomain>(this, dimension, highDimension);
}

KyrVqEdgeDomain* KyrVqTopology::CastToEdgeDomain() const {
  if (GetDimension() == 1 && (GetHighDimension() == 2 || GetHighDimension() == 3))
    return static_cast<KyrVqEdgeDomain*>(const_cast<KyrVqTopology*>(this));
  return nullptr;
}

KyrVqTopObject* KyrVqTopology::CastToTopObject() const {
  return IsDomain() ? nullptr : static_cast<KyrVqTopObject*>(const_cast<KyrVqTopology*>(this));
}

KyrVqTopology* KyrVqTopology::CastToKyrVqTopology() const {
  return const_cast<KyrVqTopology*>(this);
}

KyrBody* KyrVqTopology::GetBackward() const {
  if (!upwardBody_) return nullptr;
  return static_cast<KyrBody*>(upwardBody_->GetInterface());
}

// Context of the upward links ----------------------------------------------------------------

bool KyrVqTopology::HasUpwardLinksInContextOfBody(const KyrVqBody* body) const {
  return upwardBody_ && upwardBody_ == body;
}

// Not the negation of HasUpwardLinksInContextOfBody: an inactive topology answers false to both.
bool KyrVqTopology::HasUpwardLinksInContextOfDifferentBody(const KyrVqBody* body) const {
  return upwardBody_ && upwardBody_ != body;
}

// Two inactive topologies do not count as sharing a context, although their body pointers are
// equal.
bool KyrVqTopology::HasSameContextOfUpwardLinksWith(const KyrVqTopology* other) const {
  return other && upwardBody_ && other->upwardBody_ && upwardBody_ == other->upwardBody_;
}

KyrBody* KyrVqTopology::HasUpwardLinksInContextOfBodies(const KyrListPtrKyrBody& bodies) const {
  // The list counts from 1. Bodies are tried in order, so a match placed before a bad entry is
  // still found, while one placed after it is not.
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrBody* body = bodies[i];
    KyrVqBody* impl = body ? GetImplementVqBody(body) : nullptr;
    if (!impl) {
      KyrOrxnull();
      return nullptr;
    }
    if (impl == upwardBody_) return body;
  }
  return nullptr;
}

// A body linked to itself is the empty circle; thanks to it, the first member is appended by the
// same steps as later ones.
void KyrVqTopology::InitializeUpwardCircle() {
  if (!IsBody() || _prevUpward || _nextUpward) KyrOrxnull();
  _prevUpward = this;
  _nextUpward = this;
}

// Changes the context in which the upward links of this topology are computed. A topology that
// is not a body is a member of its context body's circle and holds a reference on that body; a
// body only records its context (itself, or none).
KyrVqBody* KyrVqTopology::SetUpwardLinksComputedForBody(KyrVqBody* body) {
  KyrVqBody* former = upwardBody_;
  // Also covers null to null, so leaving twice neither unlinks nor releases twice.
  if (body == former) return former;
  const bool isBody = IsBody();

  // The observer runs before any link changes, while the topology is still in its former circle.
  if (!isBody && KyrVqBody::_KyrVqActivateTraces)
    KyrVqActivateTraces::DeactivationObserver(former, body, this);
  if (!isBody && former) {
    // A member shares its circle with at least the body, so a null link or a link to itself means
    // a broken circle. The context is then left unchanged.
    if (!_prevUpward || !_nextUpward || _prevUpward == this || _nextUpward == this) {
      KyrOrxnull();
      return former;
    }
    // This shared cursor must step on now, because the links of the topology it points to are
    // cleared just below.
    if (KyrVqBody::_NextToInactivate == this) KyrVqBody::_NextToInactivate = _nextUpward;
    _prevUpward->_nextUpward = _nextUpward;
    _nextUpward->_prevUpward = _prevUpward;
    _prevUpward = _nextUpward = nullptr;
    upwardBody_ = nullptr;
    // The body's count is updated before Release, since that reference may be the last one keeping
    // the body alive.
    former->RemoveCircleMember();
    former->Release();
  }

  // A body may not lose its context while a transaction of this kind runs on it, unless it is
  // being removed. The throw comes before the context field is written, so the body keeps its
  // context.
  if (isBody && !body && !IsBeingRemoved()) {
    KyrOrxTransaction* running = KyrOrxTransaction::TrueSearch(kBodyTransactionKind);
    if (running && running->GetObject() &&
        running->GetObject() == static_cast<KyrBaseUnknown*>(GetInterface()))
      InvalidUpwardModelisation();
  }

  if (OwnsBRepCache()) {
    // The neighbour cache belongs to the context just left; it is released with it.
    KyrTopBRepCache::ReleaseCacheOf(this);
  }

  upwardBody_ = body;
  if (body && !isBody) {
    // A topology that still has circle links cannot be inserted again without corrupting the
    // circle it is in. The context is set back to null before the throw, so it does not claim a
    // body it never joined.
    if (_prevUpward || _nextUpward) {
      upwardBody_ = nullptr;
      InvalidUpwardModelisation();
    }
    // The body's previous link is the end of the circle. With members A and B, adding C makes
    // body, A, B, C, body: B's next and the body's previous become C.
    KyrVqTopology* last = body->_prevUpward;
    if (!last) {
      KyrOrxnull();
    } else {
      last->_nextUpward = this;
      _prevUpward = last;
      _nextUpward = body;
      body->_prevUpward = this;
    }
    body->AddCircleMember();
    body->AddRef();
  }
  return former;
}

void KyrVqTopology::InsertFirstUpwardLink(KyrVqTopology* topology) {
  KyrVqBody* body = CastToBody();
  if (!body || !topology) {
    KyrOrxnull();
    return;
  }
  body->AddUpwardTopology(topology);
}

void KyrVqTopology::RemoveLastUpwardLink(KyrVqTopology* topology) {
  KyrVqBody* body = CastToBody();
  if (!body || !topology) {
    KyrOrxnull();
    return;
  }
  body->RemoveUpwardTopology(topology);
}

// The body counts as a step too. With members A and B, the walk from A passes the body, B and A
// again, and answers 3.
int KyrVqTopology::GetNbUpwardLinksFromprevUpward() const {
  if (!upwardBody_) return 0;
  int steps = 0;
  for (const KyrVqTopology* t = _prevUpward; t; t = t->_prevUpward) {
    ++steps;
    if (t == this) return steps;
  }
  KyrOrxnull();  // a broken circle
  return steps;
}

void KyrVqTopology::InvalidUpwardModelisation() {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling,
                                   "InvalidUpwardModelisation", "KyrVqTopology"));
}

void KyrVqTopology::IncrementUpwardCount() {
  // The count occupies the low bits, so one more than 0xFFFFF would carry into the dimension
  // field.
  if ((kind_ & kUpwardCountMask) == kUpwardCountMask) InvalidUpwardModelisation();
  ++kind_;
}

void KyrVqTopology::DecrementUpwardCount() {
  // Going below 0 would borrow from the dimension: a face word 0x200000 would become 0x1FFFFF, an
  // edge with a full count.
  if ((kind_ & kUpwardCountMask) == 0) InvalidUpwardModelisation();
  --kind_;
}

// Dynamic object, dump, boxes ----------------------------------------------------------------

void KyrVqTopology::CreateDynObject() {
  if (GetDynObject()) {
    KyrOrxnull();
    return;
  }
  SetDynObject(new KyrVqTopologyDynObject);
}

bool KyrVqTopology::DynObjectIsUseless() const {
  const KyrOrxDynObject* dyn = GetDynObject();
  return !dyn || dyn->IsUseless();
}

void KyrVqTopology::Dump(KyrOrxOutput& out) const {
  if (out.IsBrief()) return;
  out << "" << KyrOrxEndl;
  if (upwardBody_)
    out << "Upward Links computed in context Of Body " << upwardBody_->GetTag() << KyrOrxEndl;
  else
    out << "No Upward Links" << KyrOrxEndl;
  if (KyrVqDomain* domain = CastToDomain()) {
    if (const KyrVqCell* owner = domain->GetExclusiveOwningCell())
      out << " ExclusiveOwningCell : " << owner->GetTag() << KyrOrxEndl;
  }
}

bool KyrVqTopology::NeedToResetCachedBox() {
  switch (GetCachedBoxStatus()) {
    case CachedBoxNone:
      return false;
    case CachedBoxToReset:
      ResetCachedBox();
      return true;
    // Reached by CachedBoxBase, the answer of classes that do not override the status: true,
    // although nothing is reset.
    default:
      return true;
  }
}

void KyrVqTopology::ResetBoundingBox() {
  if (HasAttributes()) InvalidateExtendedCachesOnTopology();
}

int KyrVqTopology::GetAdvancedBoundingBox(KyrMathAdvancedBox& box) {
  // Other box types are refused before any computation, and the box is left as given.
  if (box.GetType() != 0) return -1;
  KyrMathBox plain;
  _GetBoundingBox(plain);
  box.SetBox(plain);
  return 0;
}

KyrCompareTopologyOutcome KyrVqTopology::CompareWithTopology(KyrCompareTopoContextImp&,
                                                             KyrVqTopology*) {
  return Outcome_NotImplemented;
}

void KyrVqTopology::TopologicalPropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) {
  PropagateQuery(caller, manager);
}

KyrIOrxObject* KyrVqTopology::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrIOrxObject* copy = Clone(manager);
  // The copy is a public interface; its bound implementation tells whether it belongs to this
  // model.
  KyrOrxObject* impl = copy ? copy->GetBoundImplementation() : nullptr;
  if (!impl || !impl->CastToKyrVqTopology()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  impl->IsModified();
  return copy;
}

// Links of the old stream format ---------------------------------------------------------------

// The old stream format reaches the domains through a circle: each domain names the next one,
// the last the first. Entries without any domain are a null report.
void KyrVqTopology::ComputePersistentLinksForStream() {
  const KyrVqLocatedDomains* domains = GetDomains();
  if (!domains || domains->Size() == 0) return;
  KyrVqDomain* first = nullptr;
  KyrVqDomain* previous = nullptr;
  // This list counts from 0, unlike the body list above.
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    // Null entries are skipped, not linked: D0, null, D2 gives D0 to D2 and D2 to D0. A single
    // domain ends up naming itself.
    if (!domain) continue;
    if (previous)
      previous->SetNextDomainForOldStream(domain);
    else
      first = domain;
    previous = domain;
  }
  if (!first) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // `previous` is set whenever `first` is, so it cannot be null here.
  previous->SetNextDomainForOldStream(first);
}
