// The group carrier managers: the common base and the offset and pattern kinds.

#include "KyrCellManifoldKindGroupCarrierManager.h"

#include "KyrBody.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrCellManifoldOffsetGroupCarrierManager, kyrorxPoolTEMP, 2)
KYR_DEFINE_POOL(KyrCellManifoldPatternGroupCarrierManager, kyrorxPoolTEMP, 2)

namespace {
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

KyrCellManifoldSpecificGroupCarrierManager::KyrCellManifoldSpecificGroupCarrierManager(
    KyrCellManifoldGroupCarrier* carrier, KyrDMAgentContext* context,
    KyrBoneFollowerPersistentFaceStructure* structure)
    : carrier_(carrier), context_(context), structure_(structure) {}

KyrCellManifoldSpecificGroupCarrierManager::~KyrCellManifoldSpecificGroupCarrierManager() {
  delete inputNavigator_;
  inputNavigator_ = nullptr;
  delete outputNavigator_;
  outputNavigator_ = nullptr;
  toChange_.RemoveAll();
}

void KyrCellManifoldSpecificGroupCarrierManager::AfterGroupCreationActions(KyrOrxJournalList*) {}

KyrManifoldAttribute* KyrCellManifoldSpecificGroupCarrierManager::ComputeSpecificAttribute(
    const KyrListPtrKyrCellManifoldGroup&, const KyrListPtrKyrCellManifoldGroup&,
    const KyrListPtrOf<KyrDRepNavigator>&) {
  return nullptr;
}

void KyrCellManifoldSpecificGroupCarrierManager::OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup&, const KyrListPtrKyrCellManifold&,
    KyrListPtrListPOfKyrCellManifold&) {}

void KyrCellManifoldSpecificGroupCarrierManager::OrganizeSonImageByGroup(
    const KyrListPtrKyrCellManifoldGroup&, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrListPtrListPOfKyrCellManifoldGroup& organised) {
  organised.Append(new KyrListPtrKyrCellManifoldGroup(sons));
}

KyrCellManifoldsManager* KyrCellManifoldSpecificGroupCarrierManager::GetCellManifoldsManager()
    const {
  KyrCellManifoldsManager* manager =
      carrier_ && carrier_->HaveCellManifoldManager() ? carrier_->GetCellManifoldsManager() : nullptr;
  if (!manager) KyrOrxnull(__FILE__, __LINE__);
  return manager;
}

KyrOrxJournalList* KyrCellManifoldSpecificGroupCarrierManager::GetCellManifoldJournal() const {
  return carrier_ ? carrier_->GetCellManifoldJournal() : nullptr;
}

void KyrCellManifoldSpecificGroupCarrierManager::GetInputLiveBodyList(
    KyrListPtrKyrLiveBody& liveBodies) {
  if (!context_ || !carrier_ || !carrier_->HaveCellManifoldManager()) return;
  if (context_->AllInputDomainsInOutput() || context_->DuplicationMode()) {
    KyrListPtrKyrLiveBody* list = context_->GetInputLiveBodies();
    if (!list) InvalidData(__LINE__);
    for (int i = 1; i <= list->Size(); ++i)
      if ((*list)[i]) liveBodies.Append((*list)[i]);
    return;
  }
  const int count = carrier_->GetNbOfInputBodies();
  for (int i = 1; i <= count; ++i) liveBodies.Append(carrier_->GetInputLiveBody(i));
}

void KyrCellManifoldSpecificGroupCarrierManager::ComputeGroupsToInevitablyChange(
    KyrListPtrKyrCellManifoldGroup& groups) {
  groups.RemoveAll();
  if (computed_) {
    groups = toChange_;
    return;
  }
  if (!carrier_) InvalidData(__LINE__);
  if (!GetCellManifoldsManager()) InvalidData(__LINE__);
  const int count = carrier_->GetNbOfInputBodies();
  for (int b = 1; b <= count; ++b) {
    KyrLiveBody* live = carrier_->GetInputLiveBody(b);
    if (!live) continue;
    KyrListPtrKyrCellManifoldGroupNavigator navigators;
    GetCellManifoldSpecificNavigators(live, navigators);
    for (KyrCellManifoldGroupNavigator* navigator : navigators) {
      KyrCellManifoldGroup* network = nullptr;
      if (!navigator || navigator->GetNetworkGroup(network) != 0 || !network) {
        for (KyrCellManifoldGroupNavigator* made : navigators) delete made;
        InvalidData(__LINE__);
      }
      KyrListPtrKyrCellManifold manifolds;
      network->CollectAllCellManifolds(manifolds);
      KyrCellManifoldGroupLayer* layer = KyrDRepNavigator::GetGroupLayerFromCellManifoldGroup(network);
      KyrListPtrKyrCellManifold images;
      carrier_->GetCellManifoldImage(manifolds, images, -2, layer ? layer->GetFollowFlag() : false);
      int common = 0;
      for (KyrCellManifold* manifold : manifolds)
        if (manifold && images.Locate(manifold)) ++common;
      // Every cell manifold is its own image: the feature was carried unchanged.
      if (common == manifolds.Size() && common == images.Size()) continue;
      KyrListPtrKyrCellManifoldGroup sons;
      network->GetSons(sons);
      for (KyrCellManifoldGroup* son : sons) {
        if (!son) continue;
        KyrListPtrKyrCellManifoldGroup grandSons;
        son->GetSons(grandSons);
        for (KyrCellManifoldGroup* grandSon : grandSons) groups.Append(grandSon);
      }
    }
    for (KyrCellManifoldGroupNavigator* navigator : navigators) delete navigator;
  }
  toChange_ = groups;
  computed_ = 1;
}

// The followers of the live operation are the contextual followers that the specific structure
// holds for the manager's father operator: without structure there are none, and each of these
// operations changes nothing.

void KyrCellManifoldSpecificGroupCarrierManager::CreateNewReferencesGroupsAccordingToFollowers(
    const KyrListPtrKyrCellManifoldGroup&, KyrListPtrKyrCellManifoldGroup&) {
  if (!structure_ || !carrier_) return;
  KYR_NOT_YET_BUILT("KyrBoneFollowerPersistentFaceStructure::GetListOfContextualFollower");
}

KyrCellManifold* KyrCellManifoldSpecificGroupCarrierManager::GetNewReferenceCellManifold(
    const KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifold* reference,
    KyrCellManifoldGroup* output) {
  if (!reference) InvalidData(__LINE__);
  if (structure_)
    KYR_NOT_YET_BUILT("KyrBoneFollowerPersistentFaceStructure::GetListOfContextualFollower");
  return GetNewReferenceCellManifoldWithoutCreatedCellsCheck(parents, reference, output);
}

KyrCellManifold*
KyrCellManifoldSpecificGroupCarrierManager::GetNewReferenceCellManifoldWithoutCreatedCellsCheck(
    const KyrListPtrKyrCellManifoldGroup&, KyrCellManifold* reference, KyrCellManifoldGroup*) {
  if (!reference) InvalidData(__LINE__);
  if (structure_)
    KYR_NOT_YET_BUILT("KyrBoneFollowerPersistentFaceStructure::GetListOfContextualFollower");
  return nullptr;
}

KyrLiveBody* KyrCellManifoldSpecificGroupCarrierManager::GetNewRefLiveBody(
    KyrCellManifoldGroup* group) {
  if (!group || !structure_) return nullptr;
  KYR_NOT_YET_BUILT("KyrBoneFollowerPersistentFaceStructure::GetListOfContextualFollower");
}

KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::GetInputBdDrepNav() {
  if (!inputNavigator_) {
    KyrCellManifoldsManager* manager = GetCellManifoldsManager();
    if (!manager) InvalidData(__LINE__);
    KyrBody* body = manager->GetNbOfInputBodies() > 0 ? manager->GetInputBody(1) : nullptr;
    inputNavigator_ = new KyrDRepNavigator(KyrTopData(manager->GetConfig()),
                                           body ? KyrLiveBody::GetLiveBody(body) : nullptr);
  }
  return inputNavigator_;
}

KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::GetOutputBdDrepNav() {
  if (!outputNavigator_) outputNavigator_ = MakeOutputNavigator();
  return outputNavigator_;
}

KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::UpdateOutputBdDrepNav() {
  delete outputNavigator_;
  outputNavigator_ = nullptr;
  outputNavigator_ = MakeOutputNavigator();
  return outputNavigator_;
}

KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::MakeOutputNavigator() {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) InvalidData(__LINE__);
  KyrBody* body = manager->GetOutputBody();
  return new KyrDRepNavigator(KyrTopData(), body ? KyrLiveBody::GetLiveBody(body) : nullptr);
}

// ---- Offsets.

void KyrCellManifoldOffsetGroupCarrierManager::UpdateAttributes() {
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) InvalidData(__LINE__);
  KyrBody* output = manager->GetOutputBody();
  if (!journal || !output || !KyrLiveBody::GetLiveBody(output)) InvalidData(__LINE__);
  if (!manager->GetFactory()) InvalidData(__LINE__);
  const int count = manager->GetNbOfInputBodies();
  for (int b = 1; b <= count; ++b) {
    KyrBody* input = manager->GetInputBody(b);
    KyrLiveBody* live = input ? KyrLiveBody::GetLiveBody(input) : nullptr;
    if (!live) continue;
    KyrDRepNavigator drep(KyrTopData(), live);
    KyrListPtrKyrCellManifoldOffsetNavigator offsets;
    drep.GetCellManifoldOffsetNavigators(offsets);
    for (KyrCellManifoldOffsetNavigator* offset : offsets) {
      if (!offset) InvalidData(__LINE__);
      // Only the offset followers of the live operation change an offset: without their
      // structure none is (finding its image would change nothing).
      if (!GetSpecificStructure()) continue;
      // The image of the offset in the output live body, then the new values and reference
      // body that the followers hold for it.
      KYR_NOT_YET_BUILT("KyrGMLiveOffsetUtilities::FindImageOffsetGroup");
    }
  }
}

void KyrCellManifoldOffsetGroupCarrierManager::GetCellManifoldSpecificNavigators(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!liveBody) InvalidData(__LINE__);
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifoldOffsetNavigator offsets;
  drep.GetCellManifoldOffsetNavigators(offsets);
  for (KyrCellManifoldOffsetNavigator* offset : offsets) {
    if (!offset) InvalidData(__LINE__);
    navigators.Append(new KyrCellManifoldOffsetNavigator(*offset));
  }
}

void KyrCellManifoldOffsetGroupCarrierManager::GetNewOffsetValue(
    const KyrListPtrKyrCellManifoldGroup&, KyrCellManifoldGroup*, double&, bool&) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) InvalidData(__LINE__);
  if (!manager->GetFactory()) InvalidData(__LINE__);
  // Only the offset followers of the live operation give a new value: without their structure
  // the value stays as it is.
  if (GetSpecificStructure())
    KYR_NOT_YET_BUILT("KyrBoneFollowerPersistentFaceStructure::GetListOfContextualFollower");
}

// ---- Patterns.

KyrCellManifoldPatternGroupCarrierManager::~KyrCellManifoldPatternGroupCarrierManager() {
  // The clash body is made by the not-up-to-date analysis, which is owed: none can be held.
  clashBody_ = nullptr;
}

long KyrCellManifoldPatternGroupCarrierManager::ComputeNotUpToDateCMs(KyrCellManifoldGroup*,
                                                                      KyrCellManifoldGroup*) {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternGroupCarrierManager::ComputeNotUpToDateCMs");
}

void KyrCellManifoldPatternGroupCarrierManager::UpdateAttributes() {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternGroupCarrierManager::UpdateAttributes");
}

void KyrCellManifoldPatternGroupCarrierManager::GetCellManifoldSpecificNavigators(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!liveBody) InvalidData(__LINE__);
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  drep.GetCellManifoldPatternNavigators(patterns);
  for (KyrCellManifoldPatternNavigator* pattern : patterns) {
    if (!pattern) InvalidData(__LINE__);
    // A navigator of its own on what the pattern navigator navigates: the copy made from the
    // navigator would keep the DRep navigator made here, which dies on return.
    KyrCellManifoldGroup* group = nullptr;
    pattern->GetNetworkGroup(group);
    navigators.Append(new KyrCellManifoldPatternNavigator(KyrTopData(), liveBody, group));
  }
}
