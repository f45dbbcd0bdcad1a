#include "KyrDRepNavigator.h"

#include "live/KyrIPGMDRepGroup.h"

#include "KyrAdvancedStampNavigator.h"
#include "KyrBaseUnknown.h"
#include "KyrButtonManifold.h"
#include "KyrCellManifoldExtrusionNavigator.h"
#include "KyrCellManifoldLogoNavigator.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrDRepOptions.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrError.h"
#include "KyrLiveBodyOrx.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformButtonNavigator.h"
#include "KyrLiveEditIdOnlyAttributes.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOrxOutput.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrDRepNavigator, kyrorxPoolTEMP, 3)

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrDRepNavigator", line));
}

// Deletes the owned navigators of `list`, last first, and empties it.
template <class T>
void DeleteOwned(KyrListPtrOf<T>& list) {
  for (int i = list.Size(); i >= 1; --i) delete list[i];
  list.RemoveAll();
}

// Whether the manifold attribute of `group` is of the class of `id` (or below it).
bool HasAttributeOf(KyrCellManifoldGroup* group, const KyrOrxAttrId& id) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  return attribute && attribute->IsOfId(id);
}

// The groups of `layer` in `liveBody`, null entries dropped.
void GroupsOfLayer(KyrLiveBody* liveBody, KyrCellManifoldGroupLayer* layer,
                   KyrListPtrKyrCellManifoldGroup& groups) {
  KyrListPtrKyrCellManifoldGroup all;
  liveBody->GetCellManifoldGroups(layer, all);
  for (KyrCellManifoldGroup* group : all)
    if (group) groups.Append(group);
}
}  // namespace

// ---- Construction and destruction.

KyrDRepNavigator::KyrDRepNavigator(const KyrTopData& data, KyrLiveBody* liveBody)
    : KyrNavigatorBase(data, liveBody ? liveBody->GetBody() : nullptr),
      liveBody_(liveBody),
      debugTag_(KyrGMLivePatternUtilities::GenerateDebugTag()) {}

KyrDRepNavigator::~KyrDRepNavigator() {
  DeleteOwned(patternNavigators_);
  DeleteOwned(ribbonNavigators_);
  DeleteOwned(draftNavigators_);
  DeleteOwned(groupNavigators_);
  DeleteOwned(offsetNavigators_);
  DeleteOwned(buttonNavigators_);
  DeleteOwned(extrusionNavigators_);
  DeleteOwned(logoNavigators_);
  DeleteOwned(advancedStampNavigators_);
  if (publishedGroups_) {
    // The buffer holds one reference on each published object.
    for (int i = 0; i < publishedGroups_->Size(); ++i)
      if (auto* published = static_cast<KyrIPGMDRepGroup*>(publishedGroups_->GetAssoc(i)))
        published->Release();
    publishedGroups_->RemoveAll();
    delete publishedGroups_;
    publishedGroups_ = nullptr;
  }
}

KyrDRepNavigator* KyrCreateDRepNavigatorInterface(KyrSoftwareConfiguration* configuration,
                                                  KyrBody* body) {
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  if (!liveBody) return nullptr;
  return new KyrDRepNavigator(KyrTopData(configuration), liveBody);
}

// ---- Building the sub-navigator lists (each once).

void KyrDRepNavigator::InitPatternNavigators() {
  if (patternBuilt_) return;
  patternBuilt_ = 1;
  if (!liveBody_) return;
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  KyrListPtrKyrCellManifoldGroup groups;
  GroupsOfLayer(liveBody_, layer, groups);
  for (KyrCellManifoldGroup* group : groups) {
    if (!HasAttributeOf(group, KyrPatternManifoldSpecificationAttribute::GetId())) continue;
    if (liveBody_->GetCellManifoldGroupParent(group, layer)) continue;
    patternNavigators_.Append(CreateKyrCellManifoldPatternNavigator(this, group));
  }
}

void KyrDRepNavigator::InitRibbonNavigators() {
  if (ribbonBuilt_) return;
  ribbonBuilt_ = 1;
  if (!liveBody_) return;
  KyrListPtrKyrDeclarativeManifold manifolds;
  liveBody_->GetDeclarativeManifolds(manifolds);
  for (KyrDeclarativeManifold* manifold : manifolds) {
    if (!manifold) continue;
    if (manifold->GetAsBoneFillet() || manifold->GetAsJointFillet() ||
        manifold->GetAsBoneChamfer() || manifold->GetAsDraftManifold())
      ribbonNavigators_.Append(KyrCreateManifoldRibbonNavigator(liveBody_, manifold));
  }
}

long KyrDRepNavigator::InitDraftNavigators() {
  if (draftBuilt_) return KYR_S_OK;
  draftBuilt_ = 1;
  if (!liveBody_) return KYR_E_FAIL;
  KyrListPtrKyrDeclarativeManifold manifolds;
  liveBody_->GetDeclarativeManifolds(manifolds);
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (manifold && manifold->GetAsDraftManifold())
      draftNavigators_.Append(KyrCreateManifoldRibbonNavigator(liveBody_, manifold));
  return KYR_S_OK;
}

void KyrDRepNavigator::InitGroupNavigators() {
  if (groupBuilt_) return;
  groupBuilt_ = 1;
  if (!liveBody_) return;
  CreateGroupNavigators(groupNavigators_);
}

void KyrDRepNavigator::InitOffsetNavigators() {
  if (offsetBuilt_) return;
  offsetBuilt_ = 1;
  CreateCellManifoldOffsetNavigators(offsetNavigators_);
}

void KyrDRepNavigator::InitButtonNavigators() {
  if (buttonBuilt_) return;
  buttonBuilt_ = 1;
  CreateButtonNavigators(buttonNavigators_);
}

void KyrDRepNavigator::InitExtrusionNavigators() {
  if (extrusionBuilt_) return;
  extrusionBuilt_ = 1;
  CreateCellManifoldExtrusionNavigators(extrusionNavigators_);
}

void KyrDRepNavigator::InitLogoNavigators() {
  if (logoBuilt_) return;
  logoBuilt_ = 1;
  CreateCellManifoldLogoNavigators(logoNavigators_);
}

void KyrDRepNavigator::InitAdvancedStampNavigators() {
  if (advancedStampBuilt_) return;
  advancedStampBuilt_ = 1;
  CreateAdvancedStampNavigators(advancedStampNavigators_);
}

// ---- Public builders: the caller owns what they make.

long KyrDRepNavigator::CreateCellManifoldExtrusionNavigators(
    KyrListPtrKyrCellManifoldExtrusionNavigator& navigators) {
  navigators.RemoveAll();
  if (!liveBody_) return KYR_S_OK;
  KyrListPtrKyrCellManifoldGroup groups;
  GroupsOfLayer(liveBody_, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                groups);
  for (KyrCellManifoldGroup* group : groups)
    navigators.Append(new KyrCellManifoldExtrusionNavigator(liveBody_, group));
  return KYR_S_OK;
}

long KyrDRepNavigator::CreateCellManifoldLogoNavigators(
    KyrListPtrKyrCellManifoldLogoNavigator& navigators) {
  navigators.RemoveAll();
  if (!liveBody_) return KYR_S_OK;
  KyrListPtrKyrCellManifoldGroup groups;
  GroupsOfLayer(liveBody_, KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer(), groups);
  for (KyrCellManifoldGroup* group : groups)
    navigators.Append(new KyrCellManifoldLogoNavigator(liveBody_, group));
  return KYR_S_OK;
}

long KyrDRepNavigator::CreateCellManifoldOffsetNavigators(
    KyrListPtrKyrCellManifoldOffsetNavigator& navigators) {
  navigators.RemoveAll();
  if (!liveBody_) return KYR_S_OK;
  KyrListPtrKyrCellManifoldGroup groups;
  GroupsOfLayer(liveBody_, KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer(), groups);
  for (KyrCellManifoldGroup* group : groups)
    if (HasAttributeOf(group, KyrOffsetManifoldSpecificationAttribute::GetId()))
      navigators.Append(new KyrCellManifoldOffsetNavigator(&topData_, liveBody_, group));
  return KYR_S_OK;
}

long KyrDRepNavigator::CreateAdvancedStampNavigators(
    KyrListPtrKyrAdvancedStampNavigator& navigators) {
  navigators.RemoveAll();
  if (!liveBody_) return KYR_S_OK;
  KyrListPtrKyrCellManifoldGroup groups;
  GroupsOfLayer(liveBody_, KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer(),
                groups);
  for (KyrCellManifoldGroup* group : groups)
    navigators.Append(new KyrAdvancedStampNavigator(liveBody_, group));
  return KYR_S_OK;
}

long KyrDRepNavigator::CreateButtonNavigators(KyrListPtrKyrGMTessformButtonNavigator& navigators) {
  if (!liveBody_) return KYR_S_OK;
  KyrListPtrKyrDeclarativeManifold manifolds;
  liveBody_->GetDeclarativeManifolds(manifolds);
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (KyrButtonManifold* button = manifold ? manifold->GetAsButtonManifold() : nullptr)
      navigators.Append(KyrCreateGMTessformButtonNavigator(liveBody_, button));
  return KYR_S_OK;
}

long KyrDRepNavigator::CreateGroupNavigators(KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  navigators.RemoveAll();
  return GetLiveBodyOrx()->CreateGroupNavigators(topData_, navigators);
}

KyrCellManifoldPatternNavigator* KyrDRepNavigator::CreateKyrCellManifoldPatternNavigator(
    KyrCellManifoldPatternNavigator* navigator) {
  if (!navigator) return nullptr;
  return new KyrCellManifoldPatternNavigator(navigator);
}

KyrCellManifoldPatternNavigator* KyrDRepNavigator::CreateKyrCellManifoldPatternNavigator(
    KyrDRepNavigator* navigator, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldPatternNavigator(navigator, group);
}

KyrCellManifoldPatternNavigator* KyrDRepNavigator::CreateKyrCellManifoldPatternNavigator(
    const KyrTopData& data, KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldPatternNavigator(data, liveBody, group);
}

// ---- Accessors of the lists.

long KyrDRepNavigator::GetCellManifoldPatternNavigators(
    KyrListPtrKyrCellManifoldPatternNavigator& navigators) {
  InitPatternNavigators();
  navigators = patternNavigators_;
  return KYR_S_OK;
}

long KyrDRepNavigator::GetManifoldRibbonNavigators(
    KyrListPtrKyrManifoldRibbonNavigator& navigators) {
  InitRibbonNavigators();
  navigators = ribbonNavigators_;
  return KYR_S_OK;
}

long KyrDRepNavigator::GetCellManifoldOffsetNavigators(
    KyrListPtrKyrCellManifoldOffsetNavigator& navigators) {
  InitOffsetNavigators();
  navigators = offsetNavigators_;
  return KYR_S_OK;
}

long KyrDRepNavigator::GetCellManifoldExtrusionNavigators(
    KyrListPtrKyrCellManifoldExtrusionNavigator& navigators) {
  InitExtrusionNavigators();
  navigators = extrusionNavigators_;
  return KYR_S_OK;
}

long KyrDRepNavigator::GetAdvancedStampNavigators(
    KyrListPtrKyrAdvancedStampNavigator& navigators) {
  InitAdvancedStampNavigators();
  navigators = advancedStampNavigators_;
  return KYR_S_OK;
}

long KyrDRepNavigator::GetButtonManifoldNavigators(
    KyrListPtrKyrGMTessformButtonNavigator& navigators) {
  InitButtonNavigators();
  navigators = buttonNavigators_;
  return KYR_S_OK;
}

long KyrDRepNavigator::GetGroupNavigators(KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  InitGroupNavigators();
  navigators = groupNavigators_;
  return KYR_S_OK;
}

const KyrListPtrKyrManifoldRibbonNavigator& KyrDRepNavigator::GetDraftManifoldNavigators() {
  InitDraftNavigators();
  return draftNavigators_;
}

long KyrDRepNavigator::GetCellManifoldPatternNavigatorsItf(
    KyrListPtrKyrCellManifoldPatternNavigator& navigators) {
  InitPatternNavigators();
  navigators.Append(patternNavigators_);
  return KYR_S_OK;
}

long KyrDRepNavigator::GetManifoldRibbonNavigatorsItf(
    KyrListPtrKyrManifoldRibbonNavigator& navigators) {
  InitRibbonNavigators();
  navigators.Append(ribbonNavigators_);
  return KYR_S_OK;
}

long KyrDRepNavigator::GetButtonManifoldNavigatorsItf(
    KyrListPtrKyrGMTessformButtonNavigator& navigators) {
  InitButtonNavigators();
  navigators.Append(buttonNavigators_);
  return KYR_S_OK;
}

long KyrDRepNavigator::GetDraftManifoldNavigatorsItf(
    KyrListPtrKyrManifoldRibbonNavigator& navigators) {
  InitDraftNavigators();
  navigators.Append(draftNavigators_);
  return KYR_S_OK;
}

long KyrDRepNavigator::GetSpecificManifoldRibbonNavigatorsItf(
    KyrCellManifold* manifold, KyrListPtrKyrManifoldRibbonNavigator& navigators) {
  KyrListPtrKyrManifoldRibbonNavigator all;
  GetManifoldRibbonNavigatorsItf(all);
  for (KyrManifoldRibbonNavigator* navigator : all) {
    if (!navigator) continue;
    KyrListPtrKyrCellManifold manifolds;
    navigator->GetAllCellManifolds(manifolds);
    if (manifolds.Locate(manifold)) navigators.Append(navigator);
  }
  return KYR_S_OK;
}

bool KyrDRepNavigator::LiveBodyHasPatterns() {
  InitPatternNavigators();
  return patternNavigators_.Size() > 0;
}

void KyrDRepNavigator::CleanDataForMultiRun() {
  for (KyrCellManifoldPatternNavigator* navigator : patternNavigators_) {
    if (!navigator) Invalid(__LINE__);
    navigator->CleanDataForMultiRun();
  }
}

// ---- Forwarding services.

KyrLiveBodyOrx* KyrDRepNavigator::GetLiveBodyOrx() const {
  if (!liveBody_) Invalid(__LINE__);
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody_);
  if (!live) Invalid(__LINE__);
  return live;
}

void KyrDRepNavigator::GetCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups) const {
  if (!liveBody_) Invalid(__LINE__);
  liveBody_->GetAllCellManifoldGroups(groups);
}

long KyrDRepNavigator::GetManifoldFromGeometryType(const KyrRawCollint& codes,
                                                   KyrListPtrKyrManifold& manifolds) const {
  return GetLiveBodyOrx()->GetManifoldFromGeometryType(topData_.GetSoftwareConfiguration(), codes,
                                                       manifolds);
}

bool KyrDRepNavigator::IsOutdated(KyrSoftwareConfiguration* configuration,
                                  KyrPGMDRepBehavior* behaviour, int& reason) const {
  return GetLiveBodyOrx()->IsOutdated(configuration, behaviour, reason);
}

bool KyrDRepNavigator::IsOutdated(KyrLiveBody* liveBody, KyrSoftwareConfiguration* configuration,
                                  KyrPGMDRepBehavior* behaviour, int& reason) {
  if (!liveBody || !configuration) return false;
  KyrDRepNavigator navigator(KyrTopData(configuration), liveBody);
  return navigator.IsOutdated(configuration, behaviour, reason);
}

KyrDRepOptions* KyrDRepNavigator::GetDRepOptions(KyrLiveBody* liveBody) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  return live ? live->GetDRepOptions() : nullptr;
}

void KyrDRepNavigator::DumpLiveBody(KyrLiveBody* liveBody, KyrOrxOutput& out) {
  if (liveBody) liveBody->Dump(out);
}

KyrCellManifoldGroupLayer* KyrDRepNavigator::GetGroupLayerFromCellManifoldGroup(
    KyrCellManifoldGroup* group) {
  KyrCellManifoldGroupOrx* impl = group ? KyrCellManifoldGroupOrx::Implementation(group) : nullptr;
  return impl ? impl->GetGroupLayer() : nullptr;
}

long KyrDRepNavigator::GetHVertexPosition(KyrHVertex* vertex, KyrMathPoint& point) {
  if (!vertex) return KYR_E_FAIL;
  vertex->GetPosition(point);
  return KYR_S_OK;
}
