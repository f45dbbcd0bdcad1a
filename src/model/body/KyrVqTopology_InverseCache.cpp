// The inverse (upward) link cache of KyrVqTopology: how a topology enters and leaves the context
// of a body, how the cache of a whole body is computed in one downward pass, how it stays exact
// when links are added and removed, and how it moves from one body to another.
//
// The model stores its links downward only; upward links exist in the context of one body at a
// time. A topology active in a body is a member of the body's upward circle, and holds, for each
// active container above it, one upward link (its count is the 20 low bits of its kind word).

#include "KyrBaseUnknown.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDebug.h"
#include "KyrOrxFatal.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrTopBRepCache.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopoDebug.h"
#include "KyrVqLinkType.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqActivationBodyScope.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqScanData.h"
#include "KyrVqScanInactivation.h"
#include "KyrVqScanNoUpwardLinksDepthInactivate.h"
#include "KyrVqTopology.h"
#include "KyrVq_FREEZE.h"
#include "KyrYbnMeasure.h"

namespace {

// Kind of the platform transaction that runs on a body and keeps its contents active.
constexpr int kBodyTransactionKind = 8;

// Steps of the first upward path followed before the whole search answers (a vertex reaches its
// body in seven).
constexpr int kFirstPathSteps = 16;

// The platform's check of temporary upward-link changes, switched off for the duration.
class UpwardCheckSuspension {
 public:
  UpwardCheckSuspension() : previous_(KyrOrxDebug::CheckUpwardLinksTemporaryChange(0)) {}
  ~UpwardCheckSuspension() { KyrOrxDebug::CheckUpwardLinksTemporaryChange(previous_); }
  UpwardCheckSuspension(const UpwardCheckSuspension&) = delete;
  UpwardCheckSuspension& operator=(const UpwardCheckSuspension&) = delete;

 private:
  int previous_;
};

// The measure node "InverseCache" of a body's cache computation, closed on every way out.
class InverseCacheMeasure {
 public:
  explicit InverseCacheMeasure(bool open) : open_(open) {
    if (open_) KyrYbnMeasure::OpenNode("InverseCache", KyrYbnMeasure::kGeoFactoryDomain);
  }
  ~InverseCacheMeasure() {
    if (open_) KyrYbnMeasure::CloseNode();
  }
  InverseCacheMeasure(const InverseCacheMeasure&) = delete;
  InverseCacheMeasure& operator=(const InverseCacheMeasure&) = delete;

 private:
  bool open_;
};

// Whether a platform transaction of the body kind runs on `body`.
bool BodyTransactionRunsOn(const KyrVqBody* body) {
  KyrOrxTransaction* running = KyrOrxTransaction::TrueSearch(kBodyTransactionKind);
  return running && running->GetObject() &&
         running->GetObject() == static_cast<KyrBaseUnknown*>(body->GetInterface());
}

// Whether a topology has downward links: for a body, whether it has domains.
bool HasDownwardLinks(KyrVqTopology* topology) {
  if (KyrVqBody* body = topology->CastToBody()) {
    const KyrVqLocatedDomains* domains = body->GetDomains();
    return domains && domains->Size() > 0;
  }
  return topology->GetNumberOfDownwardLinks(-1) > 0;
}

// Whether the cached boxes above `container` need the upward reset scan.
bool NeedsBoxReset(KyrVqTopology* container, bool activeRequired) {
  const bool kind = container->IsDomain() ||
                    (container->GetDimension() >= 2 && (!activeRequired || container->IsActive()));
  return kind && container->GetCachedBoxStatus() != KyrVqTopology::CachedBoxNone;
}

// The removing status of the factory of `topology` (false without factory).
bool FactoryIsRemoving(const KyrVqTopology* topology) {
  const KyrOrxContainer* container = topology->GetContainer();
  return container && container->IsRemovingAll();
}

void ResetBoxesAbove(KyrVqTopology* container) {
  container->Up(KyrVqTopology::ScanResetBoxes, KyrVqTopology::ActionNone, nullptr,
                static_cast<KyrVqTopology*>(nullptr), 0);
}


// The path the upward search for `target` walks first, followed alone: from each topology the
// link its walk tries first (a domain's first active owner, the last link of any other
// topology), entered as the search enters it (not leaving its factory, below the target's kind)
// until a topology of the target's kind. True when that topology is `target`: the search,
// walking this very path first, answers that it is reached. False wherever the path stops
// otherwise (no link, a null, a topology of another kind): the whole search must answer then.
// The search costs its engine's record, marks and calls on each step; most searches asked
// (whether a cell lies in a body) meet the target on their first path.
bool FirstUpwardPathReaches(KyrVqTopology* from, KyrVqTopology* target) {
  const auto high = static_cast<unsigned short>(target->GetHighDimension());
  const auto dimension = static_cast<unsigned short>(target->GetDimension());
  KyrVqTopology* topology = from;
  for (int step = 0; step < kFirstPathSteps; ++step) {
    if (topology->IsBody()) return false;
    const bool domain = topology->IsDomain();
    // A domain's count of active owners would read all its entries (a loop shared by many
    // bodies has many): its count of upward links says whether it has one.
    const int count = domain ? (topology->GetNumberOfUpwardLinksCount() > 0 ? 1 : 0)
                             : topology->GetNumberOfUpwardLinks(-1);
    if (count <= 0) return false;
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    topology->GetUpwardLink(domain ? 0 : count - 1, upper, link);
    if (!upper || upper->IsBeingRemoved()) return false;
    const KyrVqTopology::KyrVqDimensionComparison comparison =
        upper->IsOfDimension(high, dimension);
    if (comparison == KyrVqTopology::DimensionSame) return upper == target;
    if (comparison != KyrVqTopology::DimensionBelow) return false;
    topology = upper;
  }
  return false;
}
}  // namespace

// Entering a context ---------------------------------------------------------------------------

void KyrVqTopology::EnsureInverseCache(KyrVqBody* body, const char* callerName, int trace,
                                      KyrVqTopology* origin) {
  if (!body) {
    Inactivate(trace);
    return;
  }
  if (HasUpwardLinksInContextOfBody(body)) return;

  // The trace counter of inverse-cache computations is on only with the activation traces.
  int faces = 0;
  const bool counted = KyrVqBody::_Index_EnsureInverseCache >= 0;
  if (counted) {
    ++KyrVqBody::_Index_EnsureInverseCache;
    if (IsBody()) GetCellNumbers(nullptr, nullptr, &faces, nullptr);
  }
  const bool traced = KyrVqBody::_KyrVqActivateTraces != 0;
  if (traced) KyrVqActivateTraces::FullSteps_EnsureInverseCache(body, callerName, origin);
  // A body moves its whole active content into the other body and stays out of it.
  if (KyrVqBody* self = CastToBody(); self && self != body) {
    self->ActivateDomainsInAnotherBody(body);
    if (traced) KyrVqActivateTraces::DeactivationSummary(body);
    return;
  }

  {
    KyrVqActivationBodyScope scope(body);
    if (counted && IsBody() && KyrVqBody::_Index_EnsureInverseCache > 0)
      KyrOrxOutput::GetOut() << " KyrVqBody::EnsureInverseCache["
                             << KyrVqBody::_Index_EnsureInverseCache << "] " << IsA() << "_"
                             << GetTag() << " , Nb Faces : " << faces << KyrOrxEndl;
    if (KyrVqBody* former = GetUpwardLinksBody(); former && former != body) {
      if (!body->GetOriginOfSmartLegacy()) body->AddOriginOfSmartLegacy(former);
      Inactivate(trace);
    }

    if (!HasDownwardLinks(this)) {
      SetUpwardLinksComputedForBody(body);
    } else {
      {
        InverseCacheMeasure measure(IsBody() && KyrYbnMeasure::IsMonitored());
        UpwardCheckSuspension suspension;
        KyrVqScanInactivation scanner(body, trace);
        Down(ScanActivation, ActionActivateWithLinks, &scanner, body, 0, nullptr);
      }
      if (KyrVqBody* self = CastToBody()) {
        if (self->GetFrozenSnapshot() == 0 && self->IsFrozen())
          self->SetFrozenSnapshot(self->GetNbMembersWithUpwardLinks());
        if (traced) KyrVqActivateTraces::Activate(self);
        kyrvqactivate(self->GetNbMembersWithUpwardLinks());
      }
    }
  }
  // The line the inverse-cache step opened is closed whatever the topology activated.
  if (traced) KyrVqActivateTraces::DeactivationSummary(body);
}

// Moves a topology active in another body into the body of the running activation, when the
// activation scan reaches it through `upper` with `link`. When that link is its only upward
// link, the topology keeps it and moves (`changed` 1); otherwise it drops all its links, and its
// other containers that are active elsewhere are recorded for the scanner to inactivate at the
// end of the scan.
void KyrVqTopology::UpwardLinksGenerateAndDelete(KyrVqDOWN_DATA& record, KyrVqTopology* upper,
                                                 KyrVqLinkType link, int& changed) {
  KyrVqBody* target = record.activationBody;
  KyrVqBody* other = GetUpwardLinksBody();
  if (!target || !other || other == target) {
    KyrOrxnull();
    return;
  }
  const int count = GetNumberOfUpwardLinks(-1);
  if (count == 1) {
    KyrVqTopology* owner = nullptr;
    KyrVqLinkType ownerLink;
    GetUpwardLink(0, owner, ownerLink);
    if (owner == upper && ownerLink == link) {
      other->RemoveLastUpwardLink(this);
      SetUpwardLinksComputedForBody(nullptr);
      target->InsertFirstUpwardLink(this);
      changed = 1;
      return;
    }
  }
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* owner = nullptr;
    KyrVqLinkType ownerLink;
    GetUpwardLink(i, owner, ownerLink);
    if (!owner || owner == upper) continue;
    if (!owner->HasUpwardLinksInContextOfDifferentBody(target) || owner->IsTemporaryUsed())
      continue;
    // Recorded without the visit mark: the scan may still have to enter it.
    if (record.visitedCount >= record.capacity) resizeDown(record);
    record.visited[record.visitedCount++] = owner;
    owner->SetTemporaryUsed();
  }
  const bool hadLinks = GetNumberOfUpwardLinksCount() > 0;
  RemoveAllUpwardLink();
  ClearKindBits(kUpwardCountMask);
  if (hadLinks) other->RemoveLastUpwardLink(this);
  SetUpwardLinksComputedForBody(nullptr);
}

void KyrVqTopology::PropagateActivateWith(KyrVqTopology* other) {
  if (!other) {
    KyrOrxnull();
    return;
  }
  if (KyrVqBody* body = other->GetUpwardLinksBody())
    EnsureInverseCache(body, "PropagateActivateWith", 0, other);
}

int KyrVqTopology::MakeUpwardLinksUnderBody(KyrVqBody* body) {
  if (!body) {
    KyrOrxnull();
    return 0;
  }
  if (!body->HasUpwardLinksInContextOfBody(body))
    body->EnsureInverseCache(body, "MakeUpwardLinksUnderBody", 0, this);
  return HasUpwardLinksInContextOfBody(body) ? 1 : 0;
}

KyrVqBody* KyrVqTopology::HasUpwardPathToBody(KyrVqBody* body, KyrVqTopology* container) {
  if (!body) {
    KyrOrxnull();
    return nullptr;
  }
  if (!body->HasUpwardLinksInContextOfBody(body))
    body->EnsureInverseCache(body, "HasUpwardPathToBody", 0, this);
  if (!HasUpwardLinksInContextOfBody(body)) return nullptr;
  if (container && !container->HasUpwardLinksInContextOfBody(body)) return nullptr;
  KyrVqTopology* target = container ? container : body;
  if (FirstUpwardPathReaches(this, target)) {
#if KYR_CHECK_LEVEL >= 1
    // Checking builds run the search as well, and stop when it does not meet the target.
    if (!Up(ScanSearch, ActionNone, nullptr, target, 0))
      KyrOrxFatalError("KyrVqTopology::HasUpwardPathToBody: the first path met what the search did not");
#endif
    return body;
  }
  return Up(ScanSearch, ActionNone, nullptr, target, 0) ? body : nullptr;
}

// Leaving a context -----------------------------------------------------------------------------

void KyrVqTopology::Inactivate(int trace) {
  if (!IsActive()) return;
  if (KyrVqBody* body = CastToBody()) {
    body->ClearDetectedUntrivialConnectivity();
    if (body->GetStateFlags() & KyrVqBody::kHoldsConnectivityRecords)
      body->ReleaseConnectivityRecords();
  }
  if (GetNumberOfUpwardLinksCount() > 0) {
    KyrVqScanInactivation scanner(nullptr, trace);
    Up(ScanOneLevel, ActionCollect, &scanner, static_cast<KyrVqTopology*>(nullptr), 0);
  }
  if (!IsActive()) return;
  if (HasDownwardLinks(this))
    Down(ScanOneLevel, ActionDeactivate, nullptr, static_cast<KyrVqTopology*>(nullptr), 0, nullptr);
  else
    SetUpwardLinksComputedForBody(nullptr);
}

void KyrVqTopology::NoUpwardLinksDepthInactivate(int) {
  if (!IsActive() || GetNumberOfUpwardLinksCount() != 0) return;
  if (HasDownwardLinks(this)) {
    KyrVqScanNoUpwardLinksDepthInactivate scanner;
    Down(ScanOneLevel, ActionDeactivate, &scanner, static_cast<KyrVqTopology*>(nullptr), 0,
         nullptr);
  } else {
    SetUpwardLinksComputedForBody(nullptr);
  }
}

// Links added and removed ----------------------------------------------------------------------

unsigned long KyrVqTopology::AddedInto(KyrVqTopology* container, KyrVqLinkType link) {
  if (!container) {
    KyrOrxnull();
    return 0;
  }
  if (IsBeingRemoved())
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kLinkChangeRefused, "AddedInto",
                                     "KyrVqTopology"));
  if (!container->GetInterface()) {
    KyrOrxnull();
    return 0;
  }
  if (NeedsBoxReset(container, true)) ResetBoxesAbove(container);

  if (KyrVqDomain* domain = CastToDomain()) domain->AddOwningCellOrBody(container, link);
  if (KyrVqEdge* edge = CastToEdge()) edge->AddTopologyUsage();

  if (KyrVqBody* body = container->GetUpwardLinksBody()) {
    if (!HasUpwardLinksInContextOfBody(body)) {
      RemoveUpwardLink(container, link);
      EnsureInverseCache(body, "AddedInto", 0, container);
      if (!HasUpwardLinksInContextOfBody(body)) InvalidUpwardModelisation();
    }
    AddUpwardLink(container, link);
    IncrementUpwardCount();
    if (GetNumberOfUpwardLinksCount() == 1) body->InsertFirstUpwardLink(this);
  }

  const unsigned long count = AddRef();
  if (KyrVq_FREEZE::IsRefused(container)) KyrVq_FREEZE::Error(container, "AddedInto");
  KyrTopoDebug::CallCheckActivation(this);
  return count;
}

unsigned long KyrVqTopology::RemovedFrom(KyrVqTopology* container, KyrVqLinkType link,
                                         KyrIOrxContainer::KyrRemovingDependancies dependencies) {
  if (!container) {
    KyrOrxnull();
    return 0;
  }
  // While its factory removes everything, every object carries the being-removed flag: the
  // links are then taken apart without the checks of a live model.
  const bool factoryRemoving = FactoryIsRemoving(this);
  // An object whose removal is over (out of its factory, kept alive only by the references of
  // the objects that still name it) lets them go: a container that dies after it, such as an
  // edge a journal held, drops its link without a refusal thrown from its destruction.
  if (IsBeingRemoved() && !factoryRemoving && GetContainer())
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kLinkChangeRefused, "RemovedFrom",
                                     "KyrVqTopology"));
  if (!container->IsBeingRemoved() && KyrVq_FREEZE::IsRefused(container))
    KyrVq_FREEZE::Error(container, "RemovedFrom");

  KyrVqBody* body = container->GetUpwardLinksBody();
  if (body && !factoryRemoving && !container->IsBeingRemoved() && NeedsBoxReset(container, false))
    ResetBoxesAbove(container);
  // A container whose removal is over (out of its factory, dying with its last reference) may
  // have lost the upward-links context of its domains to a later body: its links go without the
  // check, as they would while its factory removes everything, and no error leaves a destructor.
  const bool containerGone = container->IsBeingRemoved() && !container->GetContainer();
  // So does this object, when its own removal is over, while the factory of the container that
  // still names it (an edge at a merged-away vertex, say) removes everything.
  const bool containerFactoryRemoving = FactoryIsRemoving(container);
  if (body && !HasUpwardLinksInContextOfBody(body)) {
    if (!factoryRemoving && !containerGone && !containerFactoryRemoving)
      InvalidUpwardModelisation();
    body = nullptr;
  }
  if (body) {
    RemoveUpwardLink(container, link);
    DecrementUpwardCount();
    if (GetNumberOfUpwardLinksCount() == 0) {
      body->RemoveLastUpwardLink(this);
      const bool kept = container->IsKeepActiveOnLastRemoveFrom() ||
                        (BodyTransactionRunsOn(body) && !container->IsFrozen());
      if (!kept) NoUpwardLinksDepthInactivate(0);
    }
  }

  if (KyrVqDomain* domain = CastToDomain()) domain->DelOwningCellOrBody(container, link);
  if (KyrVqEdge* edge = CastToEdge()) edge->RemoveTopologyUsage();

  if (!container->GetInterface()) {
    KyrTopoDebug::CallCheckActivation(container);
    return GetRefCount();
  }
  const unsigned users = GetUseCount();
  const bool guarded =
      (users == 1 && container->GetDimension() == 0 && container->GetHighDimension() == 3) ||
      dependencies != KyrIOrxContainer::kKeepDependancies;
  if (guarded) SetStateBits(kReleaseGuard);
  const unsigned long count = Release();
  // A release answering 0 under the guard leaves the object alive for its remover.
  if (guarded && count != 0) ClearStateBits(kReleaseGuard);
  KyrTopoDebug::CallCheckActivation(container);
  return count;
}

// The upward circle of a body -------------------------------------------------------------------

int KyrVqTopology::MoveUpwardCircleInto(KyrVqBody* target) {
  if (!IsBody() || !target || !_nextUpward || !_prevUpward || !target->_prevUpward) {
    KyrOrxnull();
    return 0;
  }
  int moved = 0;
  for (KyrVqTopology* member = _nextUpward; member && member != this;
       member = member->_nextUpward) {
    if (member->OwnsBRepCache()) KyrTopBRepCache::ReleaseCacheOf(member);
    member->upwardBody_ = target;
    ++moved;
  }
  if (moved == 0) return 0;
  KyrVqTopology* first = _nextUpward;
  KyrVqTopology* last = _prevUpward;
  KyrVqTopology* targetLast = target->_prevUpward;
  targetLast->_nextUpward = first;
  first->_prevUpward = targetLast;
  last->_nextUpward = target;
  target->_prevUpward = last;
  _nextUpward = this;
  _prevUpward = this;
  return moved;
}

void KyrVqTopology::DropUpwardLinkOf(KyrVqTopology* lower, KyrVqLinkType link) {
  if (!lower) {
    KyrOrxnull();
    return;
  }
  lower->RemoveUpwardLink(this, link);
  lower->DecrementUpwardCount();
  if (lower->GetNumberOfUpwardLinksCount() == 0 && upwardBody_)
    upwardBody_->RemoveLastUpwardLink(lower);
}
