// The images of carried patterns: the specification attribute of an image pattern group and
// its reference.

#include "KyrBody.h"
#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrContextualManifold.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepNavigator.h"
#include "KyrDeclarativeOperatorsBridge.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

// A contextual manifold (a fillet, a chamfer) whose contexts all lie in one instance of one
// pattern, and whose own cell manifolds are in no pattern yet, was made inside that instance: the
// declarative-operators bridge adds its cell manifolds to the instance. Only the bridge can do
// it; without one the step changes nothing. A manifold without contexts lies in no instance.
void KyrCellManifoldPatternGroupCarrierManager::AfterGroupCreationActions(
    KyrOrxJournalList* journal) {
  KyrDMAgentContext* context = GetAgentContext();
  KyrDeclarativeOperatorsBridge* bridge =
      context ? context->GetDeclarativeOperatorsBridge() : nullptr;
  if (!bridge) return;
  KyrDRepNavigator* navigator = UpdateOutputBdDrepNav();
  if (!navigator) InvalidData(__LINE__);
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  navigator->GetCellManifoldPatternNavigators(patterns);
  if (patterns.Size() == 0) return;
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrBody* output = manager ? manager->GetOutputBody() : nullptr;
  KyrLiveBody* live = output ? KyrLiveBody::GetLiveBody(output) : nullptr;
  if (!live) InvalidData(__LINE__);
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  KyrListPtrKyrDeclarativeManifold manifolds;
  live->GetDeclarativeManifolds(manifolds);
  for (KyrDeclarativeManifold* manifold : manifolds) {
    KyrContextualManifold* view = manifold ? manifold->GetAsContextualManifold() : nullptr;
    if (!view) continue;
    KyrListPtrKyrCellManifold contexts, own;
    view->GetContextManifolds(contexts, nullptr);
    KyrCellManifoldGroup* pattern = nullptr;
    KyrCellManifoldGroup* instance = nullptr;
    short number = -2;
    bool inOneInstance = contexts.Size() > 0;
    for (int i = 1; i <= contexts.Size() && inOneInstance; ++i) {
      KyrCellManifoldGroup* itsPattern = nullptr;
      KyrCellManifoldGroup* itsInstance = nullptr;
      short itsNumber = -2;
      navigator->SetCellManifold(contexts[i], nullptr);
      if (!contexts[i] ||
          !navigator->BelongsToCellManifoldPattern(itsPattern, itsInstance, itsNumber)) {
        inOneInstance = false;
      } else if (i == 1) {
        pattern = itsPattern;
        instance = itsInstance;
        number = itsNumber;
      } else if (itsPattern != pattern || itsNumber != number) {
        inOneInstance = false;
      }
    }
    view->GetCellManifolds(own);
    if (own.Size() > 0 && own[1] && live->GetCellManifoldGroupFromCellManifold(own[1], layer))
      continue;
    if (!inOneInstance) continue;
    if (!instance) InvalidData(__LINE__);
    if (bridge->AddToPatternInstance(output, instance, own, journal) != 0) InvalidData(__LINE__);
    navigator = UpdateOutputBdDrepNav();
    if (!navigator) InvalidData(__LINE__);
    if (journal) journal->Tass();
  }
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
