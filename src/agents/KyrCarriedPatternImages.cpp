// The images of carried patterns: the specification attribute of an image pattern group and
// its reference.

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrGMLivePatternUtilities.h"
#include "live/KyrManifoldGroups.h"
#include "KyrNotYetBuilt.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KyrPatternManifoldSpecificationAttribute*
KyrCellManifoldPatternGroupCarrierManager::UpdateOneAttribute(KyrCellManifoldGroup* input,
                                                              KyrCellManifoldGroup* output) {
  KyrDMAgentContext* context = GetAgentContext();
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!context || !manager || !input || !output) return nullptr;
  KyrVariationalPatternParameters* parameters = context->GetVariationalPatternParameters();
  KyrDeclarativeOperatorsBridge* bridge = context->GetDeclarativeOperatorsBridge();
  if (KyrBoneFollowerPersistentFaceStructure* structure = GetSpecificStructure())
    return structure->CreatePatternSpecAttr(output, input->GetManifoldAttribute(), input,
                                            parameters, bridge, manager->GetFactory(),
                                            manager->GetConfig(),
                                            manager->GetOutputPersistentBody());
  KyrListPtrOf<KyrGMLivePatternFollower> none;
  return KyrGMLivePatternUtilities::CreateEditedPatternSpecAttr(
      input, output, none, manager->GetFactory(), manager->GetConfig(),
      manager->GetOutputPersistentBody(), parameters, bridge, manager);
}

void KyrCellManifoldPatternGroupCarrierManager::UpdateReference(
    KyrPatternManifoldSpecificationAttribute*, KyrCellManifoldGroup*, KyrCellManifoldGroup*) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!GetGroupCarrier() || !manager)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrPersistentCellInfra* infra = manager->GetLiveInfra();
  if (!infra || !infra->GetAsGMLiveInfra()) return;
  // The live-operation infrastructure keeps the pattern followers of the edit.
  KYR_NOT_YET_BUILT("KyrGMLiveInfra::GetListPatternFollowers");
}
