// The images of carried patterns: the specification attribute of an image pattern group and
// its reference.

#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"

// Only the declarative-operators bridge can put a declarative manifold into a pattern's instance;
// without one the step changes nothing.
void KyrCellManifoldPatternGroupCarrierManager::AfterGroupCreationActions(KyrOrxJournalList*) {
  KyrDMAgentContext* context = GetAgentContext();
  if (!context || !context->GetDeclarativeOperatorsBridge()) return;
  KYR_NOT_YET_BUILT(
      "KyrCellManifoldPatternGroupCarrierManager::AfterGroupCreationActions (new declarative "
      "manifolds added to their instance through the bridge)");
}

KyrPatternManifoldSpecificationAttribute*
KyrCellManifoldPatternGroupCarrierManager::UpdateOneAttribute(KyrCellManifoldGroup* input,
                                                              KyrCellManifoldGroup* output) {
  KyrDMAgentContext* context = GetAgentContext();
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!context || !manager || !input || !output) return nullptr;
  KyrVariationalPatternParameters* parameters = context->GetVariationalPatternParameters();
  KyrDeclarativeOperatorsBridge* bridge = context->GetDeclarativeOperatorsBridge();
  if (KyrBoneFollowerPersistentFaceStructure* structure = GetSpecificStructure())
    return structure->CreatePatternSpecAttr(
        output, input->GetManifoldAttribute(), input, parameters, bridge, manager->GetFactory(),
        manager->GetConfig(), manager->GetOutputPersistentBody());
  KyrListPtrOf<KyrGMLivePatternFollower> none;
  return KyrGMLivePatternUtilities::CreateEditedPatternSpecAttr(
      input, output, none, manager->GetFactory(), manager->GetConfig(),
      manager->GetOutputPersistentBody(), parameters, bridge, manager);
}

// The live-operation infrastructure keeps the pattern followers of the edit: the one that made
// the output group gives the new specification its explicit type and, when it rebuilt the
// reference, the new reference body with the journal from the old reference to it.
void KyrCellManifoldPatternGroupCarrierManager::UpdateReference(
    KyrPatternManifoldSpecificationAttribute* specification, KyrCellManifoldGroup* input,
    KyrCellManifoldGroup* output) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!GetGroupCarrier() || !manager)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrPersistentCellInfra* infra = manager->GetLiveInfra();
  if (!infra || !infra->GetAsGMLiveInfra()) return;
  KyrListPtrOrxVoidP held;
  infra->GetListPatternFollowers(held);
  const int32_t father = manager->GetNumFatherOperator();
  KyrListPtrOf<KyrGMLivePatternFollower> followers;
  // Each entry of the untyped list is a follower pointer (of the followers' base class).
  for (void** entry : held) {
    auto* follower = reinterpret_cast<KyrGMLiveContextualFeatureFollower*>(entry);
    KyrGMLivePatternFollower* pattern = follower ? follower->GetAsPatternFollower() : nullptr;
    if (pattern && KyrGMTessformUtilities::FromSameOperator(pattern, father))
      followers.Append(pattern);
  }
  KyrGMLivePatternFollower* follower =
      KyrGMLivePatternUtilities::GetPatternFollowerFromNewPatternGroup(output, followers);
  if (!follower || !specification) return;
  specification->SetExplicitType(follower->GetExplicitType());
  KyrBody* reference = follower->GetNewReferenceBody();
  KyrOrxJournalList* journal = follower->GetOldRefNewRefJournal();
  if (!reference || !journal) return;
  KyrListPtrOf<KyrGMLivePatternFollower> none;
  specification->UpdateReference(output, journal, reference, input, manager->GetConfig(), none,
                                 manager->GetOutputPersistentBody());
}
