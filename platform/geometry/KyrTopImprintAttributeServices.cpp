#include "KyrTopImprintAttributeServices.h"

#include "KyrOrxAttributeContainer.h"

bool KyrTopImprintAttributeServices::IsActive(KyrGeoFactory* factory) {
  const KyrOrxAttributeContainer* container = KyrOrxAttributeContainer::GetContainer(factory, 0);
  return container && container->IsImprintServicesActive();
}

void KyrTopImprintAttributeServices::SetActive(KyrGeoFactory* factory) {
  if (KyrOrxAttributeContainer* container =
          KyrOrxAttributeContainer::GetContainer(factory, KyrOrxAttributeContainer::kCreateMode))
    container->SetImprintServicesActive(true);
}

bool KyrTopImprintAttributeServices::HasOldImprintAttribute(KyrGeoFactory* factory) {
  const KyrOrxAttributeContainer* container = KyrOrxAttributeContainer::GetContainer(factory, 0);
  return container && container->HoldsOldImprintAttributes();
}

void KyrTopImprintAttributeServices::SetHasOldImprintAttribute(KyrGeoFactory* factory) {
  if (KyrOrxAttributeContainer* container =
          KyrOrxAttributeContainer::GetContainer(factory, KyrOrxAttributeContainer::kCreateMode))
    container->SetHoldsOldImprintAttributes(true);
}
