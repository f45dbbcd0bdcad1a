// The images of carried patterns: the specification attribute of an image pattern group and
// its reference.

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrNotYetBuilt.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KyrPatternManifoldSpecificationAttribute*
KyrCellManifoldPatternGroupCarrierManager::UpdateOneAttribute(KyrCellManifoldGroup* input,
                                                              KyrCellManifoldGroup* output) {
  if (!GetAgentContext() || !GetCellManifoldsManager() || !input || !output) return nullptr;
  if (GetSpecificStructure())
    KYR_NOT_YET_BUILT("KyrBoneFollowerPersistentFaceStructure::CreatePatternSpecAttr");
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::CreateEditedPatternSpecAttr");
}

void KyrCellManifoldPatternGroupCarrierManager::UpdateReference(
    KyrPatternManifoldSpecificationAttribute*, KyrCellManifoldGroup*, KyrCellManifoldGroup*) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!GetGroupCarrier() || !manager)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrPersistentCellInfra* infra = manager->GetLiveInfra();
  if (!infra || !infra->GetAsGMLiveInfra()) return;
  KYR_NOT_YET_BUILT(
      "KyrCellManifoldPatternGroupCarrierManager::UpdateReference (the pattern follower of the "
      "output group)");
}
