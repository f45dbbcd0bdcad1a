// The group carrier managers: the common base and the offset and pattern kinds.

#include "KyrCellManifoldKindGroupCarrierManager.h"

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrDMAgentContext.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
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
  // The navigators can only exist once their class does (their making is owed).
  inputNavigator_ = nullptr;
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
    if (navigators.Size() > 0)
      KYR_NOT_YET_BUILT("KyrCellManifoldGroupNavigator::GetNetworkGroup");
  }
  toChange_ = groups;
  computed_ = 1;
}

KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::GetInputBdDrepNav() {
  if (!inputNavigator_) KYR_NOT_YET_BUILT("KyrDRepNavigator::KyrDRepNavigator");
  return inputNavigator_;
}

KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::GetOutputBdDrepNav() {
  if (!outputNavigator_) KYR_NOT_YET_BUILT("KyrDRepNavigator::KyrDRepNavigator");
  return outputNavigator_;
}

KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::UpdateOutputBdDrepNav() {
  KYR_NOT_YET_BUILT("KyrDRepNavigator::KyrDRepNavigator");
}

// ---- Offsets.

void KyrCellManifoldOffsetGroupCarrierManager::UpdateAttributes() {
  KYR_NOT_YET_BUILT("KyrCellManifoldOffsetGroupCarrierManager::UpdateAttributes (the offset "
                    "navigators of the input live bodies)");
}

void KyrCellManifoldOffsetGroupCarrierManager::GetCellManifoldSpecificNavigators(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroupNavigator&) {
  if (!liveBody) InvalidData(__LINE__);
  KYR_NOT_YET_BUILT("KyrDRepNavigator::GetCellManifoldOffsetNavigators");
}

void KyrCellManifoldOffsetGroupCarrierManager::GetNewOffsetValue(
    const KyrListPtrKyrCellManifoldGroup&, KyrCellManifoldGroup*, double&, bool&) {
  if (!GetCellManifoldsManager()) InvalidData(__LINE__);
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
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroupNavigator&) {
  if (!liveBody) InvalidData(__LINE__);
  KYR_NOT_YET_BUILT("KyrDRepNavigator::GetCellManifoldPatternNavigators");
}
