// Activation of bodies and topologies in a body's upward context: the disjoint activations an
// operator asks before it works on two inputs, the forced activation and inactivation used from
// outside the model, and the body's trace name.

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTopology.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

namespace {

// Whether `topology` is active in a body other than `body`.
bool ActiveElsewhere(const KyrVqTopology* topology, const KyrVqBody* body) {
  return topology->IsActive() && topology->GetUpwardLinksBody() != body;
}

// Makes `body` its own context unless it is already.
void EnsureOwnContext(KyrVqBody* body, const char* caller) {
  if (!body->HasUpwardLinksInContextOfBody(body)) body->EnsureInverseCache(body, caller, 1);
}

}  // namespace

void KyrVqBody::IsActiveBodyForDisjointBodies(KyrVqBody* first, KyrVqBody* second) {
  static constexpr const char* kCaller = "IsActiveBodyForDisjointBodies";
  if (!first || !second || first->IsBeingRemoved() || second->IsBeingRemoved()) {
    KyrOrxnull();
    return;
  }
  EnsureOwnContext(first, kCaller);
  if (second != first) {
    EnsureOwnContext(second, kCaller);
    if (!first->IsActive()) InvalidUpwardModelisation();
  }
  first->ActivateDomainsInAnotherBody(this);
  if (second != first) second->ActivateDomainsInAnotherBody(this);
}

void KyrVqBody::IsActiveBodyForDisjointTopologies(KyrVqTopology* first, KyrVqTopology* second) {
  static constexpr const char* kCaller = "IsActiveBodyForDisjointTopologies";
  if (!first || !second || first->IsBeingRemoved() || second->IsBeingRemoved()) {
    KyrOrxnull();
    return;
  }
  if (ActiveElsewhere(first, this)) {
    second->EnsureInverseCache(this, kCaller, 1);
    if (!first->IsActive()) InvalidUpwardModelisation();
    first->EnsureInverseCache(this, kCaller, 1);
  } else if (!ActiveElsewhere(second, this)) {
    if (first->IsSharingTopology(dynamic_cast<KyrTopology*>(second->GetInterface())) == 1)
      InvalidUpwardModelisation();
    second->EnsureInverseCache(this, kCaller, 1);
    first->EnsureInverseCache(this, kCaller, 1);
  } else {
    first->EnsureInverseCache(this, kCaller, 1);
    if (!second->IsActive()) InvalidUpwardModelisation();
    second->EnsureInverseCache(this, kCaller, 1);
  }
}

void KyrVqBody::SetName(KyrUnicodeString* name) {
  if (name == name_) return;
  delete name_;
  name_ = name;
}

// Free functions ---------------------------------------------------------------------------------

void KyrVqForceActivate(KyrBody* body, KyrTopology* topology) {
  KyrVqBody* bodyImpl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqTopology* topologyImpl =
      topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  if (!bodyImpl || !topologyImpl) {
    KyrOrxnull();
    return;
  }
  EnsureOwnContext(bodyImpl, "KyrVqForceActivate");
  topologyImpl->EnsureInverseCache(bodyImpl->GetUpwardLinksBody(), "KyrVqForceActivate", 1);
}

void KyrVqForceInactive(KyrBody* body) {
  KyrVqBody* bodyImpl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!bodyImpl) {
    KyrOrxnull();
    return;
  }
  if (bodyImpl->GetUpwardLinksBody()) bodyImpl->Inactivate(1);
}

// Every object of the container, in creation order, is inactivated when it is a topology of the
// model; an inactivation does not take anything out of the container, so the walk stays valid.
int KyrVqForceInactiveEveryBody(KyrGeoFactory* factory) {
  if (!factory) {
    KyrOrxnull();
    return -1;
  }
  KyrOrxContainer* container = factory->GetImplContainer();
  if (!container) {
    KyrOrxnull();
    return 1;
  }
  int count = 0;
  for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
    if (KyrVqTopology* topology = object->CastToKyrVqTopology()) {
      topology->Inactivate(1);
      ++count;
    }
  }
  return count;
}
