/*
 * Keeps the successor of the old stream format in the domain's optional dynamic object, not in the
 * domain itself. Both accessors reach it through a dynamic_cast, so a domain whose dynamic object
 * is missing or of another class simply reads as having no successor.
 */
#include "KyrVqDomain.h"

#include "KyrVqTopologyDynObject.h"

KYR_VQ_DEFINE_META(KyrVqDomain, KyrVqTopology)

KyrVqDomain::KyrVqDomain(KyrOrxContainer* container, short dimension, short highDimension,
                         KyrVqBody* body)
    : KyrVqTopology(container, dimension, highDimension, body) {}

KyrVqDomain::~KyrVqDomain() = default;

KyrVqDomain* KyrVqDomain::GetNextDomainForOldStream() const {
  auto* dyn = dynamic_cast<KyrVqTopologyDynObject*>(GetDynObject());
  return dyn ? dyn->nextDomainForOldStream : nullptr;
}

void KyrVqDomain::SetNextDomainForOldStream(KyrVqDomain* domain) {
  auto* dyn = dynamic_cast<KyrVqTopologyDynObject*>(GetDynObject());
  if (domain) {
    if (!dyn) {
      // A dynamic object of another class has no such field, so it is dropped before the right one
      // is made.
      if (GetDynObject()) DeleteDynObject();
      CreateDynObject();
      dyn = dynamic_cast<KyrVqTopologyDynObject*>(GetDynObject());
    }
    dyn->nextDomainForOldStream = domain;
    return;
  }
  if (!dyn || !dyn->nextDomainForOldStream) return;
  dyn->nextDomainForOldStream = nullptr;
  if (DynObjectIsUseless()) DeleteDynObject();
}
