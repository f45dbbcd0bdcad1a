// The body's side of the inverse-link cache: moving a body's active content into another body,
// keeping only the linked members of its upward circle, and the touch marking used when a body
// is frozen.

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrTopoDebug.h"
#include "KyrVqActivationBodyScope.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTopology.h"

// Hands a body's content over to a target body and keeps the circle of upward members and its two
// counters in step. When both bodies are active, the walk that drops unlinked members runs first,
// then the domains lose their link to this body, and what is left of the circle moves over in one
// piece. When one of them is inactive, the domains are activated for the target one by one
// instead. The touch marking is separate and goes down from the body.
void KyrVqBody::ActivateDomainsInAnotherBody(KyrVqBody* target) {
  if (!target || target == this) {
    KyrOrxnull();
    return;
  }
  KyrVqActivationBodyScope scope(target);
  KyrVqLocatedDomains* domains = GetDomains();
  const int nbDomains = domains && domains->Size() > 0 ? domains->Size() : 0;

  if (!target->IsActive() || !IsActive()) {
    for (int i = nbDomains - 1; i >= 0; --i) {
      KyrVqDomain* domain = (*domains)[i];
      if (!domain) {
        KyrOrxnull();
        continue;
      }
      domain->EnsureInverseCache(target, "ActivateDomainsInAnotherBody", 1, this);
    }
  } else {
    KeepUpwardLinksInsideBoundaries();
    if (nbCircleMembers_ > 0) {
      for (int i = 0; i < nbDomains; ++i) {
        KyrVqDomain* domain = (*domains)[i];
        short location = 0;
        if (!domain || domains->Locate(domain, location) < 0) {
          KyrOrxnull();
          continue;
        }
        DropUpwardLinkOf(domain, KyrVqLocatedDomains::LinkTypeOfLocation(location));
      }
      // Read after the links are dropped, because this is the number the move has to report. With
      // 4 members moved into a body that counts 3, the target ends at 7 and this body at 0.
      const int members = nbCircleMembers_;
      if (MoveUpwardCircleInto(target) != members) InvalidUpwardModelisation();
      target->nbCircleMembers_ += members;
      target->nbMembersWithLinks_ += nbMembersWithLinks_;
      nbCircleMembers_ = 0;
      nbMembersWithLinks_ = 0;
      // One reference per moved member passes to the target, which gains its own before this body
      // gives one up.
      for (int i = 0; i < members; ++i) {
        target->AddRef();
        Release();
      }
    }
    SetUpwardLinksComputedForBody(nullptr);
  }
  KyrTopoDebug::CallCheckActivation(this);
  target->AddOriginOfSmartLegacy(this);
}

// Walks the circle with the process-wide cursor, which a member leaving the circle moves on to
// its successor, so that inactivations may take any member out during the walk.
void KyrVqBody::KeepUpwardLinksInsideBoundaries() {
  if (!IsActive()) {
    const int limit = nbCircleMembers_;
    int walked = 0;
    _NextToInactivate = GetNextUpward();
    while (_NextToInactivate && _NextToInactivate != this) {
      // Stops a walk that does not come back to the body: with 3 members counted, a fourth step
      // ends it.
      if (++walked > limit) {
        KyrOrxnull();
        break;
      }
      KyrVqTopology* member = _NextToInactivate;
      _NextToInactivate = member->GetNextUpward();
      member->Inactivate(1);
    }
    if (!_NextToInactivate) KyrOrxnull();
    _NextToInactivate = nullptr;
    return;
  }
  // 5 members of which 3 have links leave 2 to drop; 0 makes the walk needless, and a negative
  // value means the counters disagree.
  const int toDrop = nbCircleMembers_ - nbMembersWithLinks_;
  if (toDrop < 0) {
    KyrOrxnull();
    return;
  }
  if (toDrop == 0) return;
  _NextToInactivate = GetNextUpward();
  while (_NextToInactivate && _NextToInactivate != this) {
    KyrVqTopology* member = _NextToInactivate;
    _NextToInactivate = member->GetNextUpward();
    if (member->GetNumberOfUpwardLinksCount() == 0) member->NoUpwardLinksDepthInactivate(1);
  }
  _NextToInactivate = nullptr;
  if (nbCircleMembers_ != nbMembersWithLinks_) KyrOrxnull();
}

// Depth 0 marks the body alone, 1 adds its domains, 2 the cells they use and 3 the domains of
// those cells. The lower levels are marked even when the body was touched already.
void KyrVqBody::ForceTouch(int depth) {
  if (!IsTouched()) SetTouched(true);
  if (depth < 1) return;
  KyrVqLocatedDomains* domains = GetDomains();
  const int nbDomains = domains && domains->Size() > 0 ? domains->Size() : 0;
  for (int i = 0; i < nbDomains; ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain) continue;
    domain->SetTouched(true);
    if (depth < 2) continue;
    const int uses = domain->GetNbCellUses();
    for (int u = 1; u <= uses; ++u) {
      KyrVqCell* cell = domain->GetCellImpl(u, nullptr);
      if (!cell) continue;
      cell->SetTouched(true);
      if (depth < 3) continue;
      KyrVqLocatedDomains* cellDomains = cell->GetDomains();
      const int nbCellDomains = cellDomains && cellDomains->Size() > 0 ? cellDomains->Size() : 0;
      for (int j = 0; j < nbCellDomains; ++j)
        if (KyrVqDomain* d = (*cellDomains)[j]) d->SetTouched(true);
    }
  }
}
