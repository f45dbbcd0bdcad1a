// Duplication of a volume into a target body: always a new volume; its shells and wires follow
// with the duplication of its volume occurrence.

#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVolume.h"
#include "KyrVqduplicateManager.h"

KyrVqTopology* KyrVqVolume::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                      KyrVqduplicateManager* manager) {
  if (!target) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqVolume* copy = target->CreateVolumeInContainer();
  if (!copy) {
    KyrOrxnull();
    return nullptr;
  }
  if (smart) smart->LogDuplication(this, copy);
  if (manager) manager->AddAssociation(this, copy);
  if (smart) {
    const KyrSoftwareConfiguration* configuration = smart->GetSoftwareConfiguration();
    if (configuration &&
        configuration->GetOrxLevel("Orx_Versionning_SmartTouchManagement") >=
            KyrOrxVersionLevel_SmartTouchManagement &&
        smart->TransferTouch())
      copy->SetTouched(IsTouched());
  }
  SetTouched(false);
  return copy;
}
