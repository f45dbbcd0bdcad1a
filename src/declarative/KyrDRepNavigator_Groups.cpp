// Feature groups of the input (patterns, offsets, extrusions, logos, advanced stamps), the
// published groups, publishable manifolds, up-to-date statuses and neutral contexts.
//
// Every membership query scans a list of sub-navigators built from the live body's groups. The
// sub-navigator classes answer nothing yet: their lists are empty unless the live body holds a
// group of their layer, and building such a list stops at the first navigator it would make. A
// query that reaches a navigator therefore stops at the member it would ask.

#include "KyrBaseUnknown.h"
#include "KyrContextualManifold.h"
#include "KyrDRepNavigator.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGroupSpecParams.h"
#include "KyrLiveBodyOrx.h"
#include "live/KyrManifoldParamId.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldSpecificationAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrtfoContextualManifoldDependencyServices.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrDRepNavigator", line));
}

bool HasAttributeOf(KyrCellManifoldGroup* group, const KyrOrxAttrId& id) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  return attribute && attribute->IsOfId(id);
}

bool IsSpecification(KyrCellManifoldGroup* group) {
  return HasAttributeOf(group, KyrPatternManifoldSpecificationAttribute::GetId()) ||
         HasAttributeOf(group, KyrOffsetManifoldSpecificationAttribute::GetId());
}

bool IsInstance(KyrCellManifoldGroup* group) {
  return HasAttributeOf(group, KyrPatternManifoldAttribute::GetId()) ||
         HasAttributeOf(group, KyrOffsetManifoldAttribute::GetId());
}

bool IsReference(KyrCellManifoldGroup* group) {
  return HasAttributeOf(group, KyrPatternReferenceManifoldAttribute::GetId()) ||
         HasAttributeOf(group, KyrOffsetReferenceManifoldAttribute::GetId());
}

// The instance and reference groups of the specification `network` whose reference holds
// `manifold`: the first reference, in child order, that does.
bool FindInstanceOf(KyrCellManifoldGroup* network, KyrCellManifold* manifold,
                    KyrCellManifoldGroup*& instanceGroup, KyrCellManifoldGroup*& reference) {
  if (!network || !manifold || !IsSpecification(network)) return false;
  KyrListPtrKyrCellManifoldGroup children;
  network->GetSons(children);
  for (KyrCellManifoldGroup* child : children) {
    if (!IsInstance(child)) continue;
    KyrListPtrKyrCellManifoldGroup grandChildren;
    child->GetSons(grandChildren);
    for (KyrCellManifoldGroup* grandChild : grandChildren) {
      if (!IsReference(grandChild)) continue;
      KyrListPtrKyrCellManifold own;
      grandChild->GetLeaves(own);
      if (!own.Locate(manifold)) continue;
      instanceGroup = child;
      reference = grandChild;
      return true;
    }
  }
  return false;
}
}  // namespace

// ---- Patterns.

bool KyrDRepNavigator::BelongsToCellManifoldPattern(KyrCellManifoldGroup*& patternGroup,
                                                    KyrCellManifoldGroup*& instanceGroup,
                                                    short& instance,
                                                    KyrMathTransformation* transformation,
                                                    unsigned char* complete) {
  patternGroup = nullptr;
  instanceGroup = nullptr;
  instance = -2;
  if (transformation) *transformation = KyrMathTransformation();
  if (complete) *complete = 0;
  if (!liveBody_ || !cellManifold_) return false;
  InitPatternNavigators();
  for (KyrCellManifoldPatternNavigator* navigator : patternNavigators_)
    if (navigator) KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::BelongsToPattern");
  return false;
}

bool KyrDRepNavigator::BelongsToCellManifoldPattern(KyrCellManifoldPatternNavigator*& navigator,
                                                    short& instance) {
  delete navigator;
  navigator = nullptr;
  instance = -2;
  InitPatternNavigators();
  for (KyrCellManifoldPatternNavigator* candidate : patternNavigators_)
    if (candidate) KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::BelongsToPattern");
  return navigator != nullptr;
}

bool KyrDRepNavigator::BelongsToCellManifoldPattern() {
  KyrCellManifoldPatternNavigator* navigator = nullptr;
  short instance = -2;
  return BelongsToCellManifoldPattern(navigator, instance);
}

bool KyrDRepNavigator::LocatePatternGroup(KyrCellManifoldGroup*,
                                          KyrCellManifoldPatternNavigator**) {
  InitPatternNavigators();
  for (KyrCellManifoldPatternNavigator* navigator : patternNavigators_)
    if (navigator) KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::Locate");
  return false;
}

bool KyrDRepNavigator::GetCellManifoldGroupExtendMode(KyrCellManifoldGroup* group) {
  KyrCellManifoldPatternNavigator* copy = nullptr;
  if (!LocatePatternGroup(group, &copy)) return true;
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::GetExtendMode");
}

KyrLiveBody* KyrDRepNavigator::CreateReferenceLiveBody(KyrCellManifoldGroup* group) {
  KyrCellManifoldPatternNavigator* navigator =
      CreateKyrCellManifoldPatternNavigator(topData_, liveBody_, group);
  if (!navigator) return nullptr;
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::CreateReferenceLiveBody");
}

// ---- Offsets, extrusions, logos, advanced stamps.

bool KyrDRepNavigator::BelongsToOffsetGroup(KyrCellManifoldOffsetNavigator*& navigator,
                                            short& instance) {
  if (navigator) KYR_NOT_YET_BUILT("KyrCellManifoldOffsetNavigator::~KyrCellManifoldOffsetNavigator");
  instance = -2;
  InitOffsetNavigators();
  for (KyrCellManifoldOffsetNavigator* candidate : offsetNavigators_)
    if (candidate) KYR_NOT_YET_BUILT("KyrCellManifoldOffsetNavigator::BelongsToOffsetGroup");
  return navigator != nullptr;
}

bool KyrDRepNavigator::BelongsToOffsetGroup() {
  KyrCellManifoldOffsetNavigator* navigator = nullptr;
  short instance = -2;
  return BelongsToOffsetGroup(navigator, instance);
}

bool KyrDRepNavigator::BelongsToExtrusionGroup(KyrCellManifoldExtrusionNavigator*& navigator) {
  InitExtrusionNavigators();
  for (KyrCellManifoldExtrusionNavigator* candidate : extrusionNavigators_)
    if (candidate) KYR_NOT_YET_BUILT("KyrCellManifoldExtrusionNavigator::BelongsToExtrusion");
  return navigator != nullptr;
}

bool KyrDRepNavigator::BelongsToLogoGroup(KyrCellManifoldLogoNavigator*& navigator) {
  InitLogoNavigators();
  for (KyrCellManifoldLogoNavigator* candidate : logoNavigators_)
    if (candidate) KYR_NOT_YET_BUILT("KyrCellManifoldLogoNavigator::BelongsToLogo");
  return navigator != nullptr;
}

bool KyrDRepNavigator::BelongsToAdvancedStampGroup(KyrAdvancedStampNavigator*& navigator) {
  InitAdvancedStampNavigators();
  for (KyrAdvancedStampNavigator* candidate : advancedStampNavigators_)
    if (candidate) KYR_NOT_YET_BUILT("KyrAdvancedStampNavigator::BelongsToAdvancedStamp");
  return navigator != nullptr;
}

bool KyrDRepNavigator::LocateAdvancedStampGroup(KyrCellManifoldGroup*,
                                                KyrAdvancedStampNavigator**) {
  InitAdvancedStampNavigators();
  const KyrListPtrKyrAdvancedStampNavigator stamps = advancedStampNavigators_;
  for (KyrAdvancedStampNavigator* navigator : stamps) {
    if (!navigator) Invalid(__LINE__);
    KYR_NOT_YET_BUILT("KyrAdvancedStampNavigator::GetNetworkGroup");
  }
  return false;
}

// ---- Instance groups.

bool KyrDRepNavigator::BelongsToInstanceGroup(KyrCellManifoldGroup*& group) {
  KyrCellManifoldOffsetNavigator* offset = nullptr;
  short instance = -2;
  if (BelongsToOffsetGroup(offset, instance))
    KYR_NOT_YET_BUILT("KyrCellManifoldOffsetNavigator::GetNetworkGroup");
  KyrCellManifoldPatternNavigator* pattern = nullptr;
  if (BelongsToCellManifoldPattern(pattern, instance))
    KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::GetNetworkGroup");
  (void)group;
  return false;
}

bool KyrDRepNavigator::BelongsToInstanceGroup(KyrCellManifold* manifold,
                                              KyrCellManifoldGroup*& reference,
                                              KyrCellManifoldGroup*& instanceGroup,
                                              KyrCellManifoldGroup*& network,
                                              KyrCellManifoldGroupNavigator*& navigator) {
  if (!manifold) return false;
  SetCellManifold(manifold, nullptr);
  InitPatternNavigators();
  for (KyrCellManifoldPatternNavigator* candidate : patternNavigators_)
    if (candidate) KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::GetNetworkGroup");
  InitOffsetNavigators();
  for (KyrCellManifoldOffsetNavigator* candidate : offsetNavigators_)
    if (candidate) KYR_NOT_YET_BUILT("KyrCellManifoldOffsetNavigator::GetNetworkGroup");
  (void)reference;
  (void)instanceGroup;
  (void)network;
  (void)navigator;
  return false;
}

bool KyrDRepNavigator::BelongsToInstanceGroup(KyrCellManifoldGroup* network,
                                              KyrCellManifoldGroup*& instanceGroup,
                                              KyrCellManifoldGroup*& reference) {
  if (!network || !cellManifold_ || !IsSpecification(network)) return false;
  KyrCellManifoldGroup* foundInstance = nullptr;
  KyrCellManifoldGroup* foundReference = nullptr;
  if (!FindInstanceOf(network, cellManifold_, foundInstance, foundReference)) return false;
  instanceGroup = foundInstance;
  reference = foundReference;
  return true;
}

long KyrDRepNavigator::GetMultiOccurenceCellManifolds(KyrCellManifoldGroup* group,
                                                      KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  if (!HasAttributeOf(group, KyrPatternManifoldSpecificationAttribute::GetId())) return KYR_E_FAIL;
  KyrListPtrKyrCellManifoldGroup children;
  group->GetSons(children);
  for (KyrCellManifoldGroup* child : children) {
    if (!child || !child->GetManifoldAttribute()) return KYR_E_FAIL;
    if (!HasAttributeOf(child, KyrPatternReferenceManifoldAttribute::GetId())) continue;
    KyrListPtrKyrCellManifold own;
    child->GetLeaves(own);
    manifolds.Append(own);
  }
  return KYR_S_OK;
}

// ---- Groups and their navigators.

KyrCellManifoldGroupNavigator* KyrDRepNavigator::GetKyrCellManifoldGroupNavigator(
    KyrCellManifoldGroup*) {
  InitPatternNavigators();
  InitOffsetNavigators();
  InitExtrusionNavigators();
  InitLogoNavigators();
  InitAdvancedStampNavigators();
  if (patternNavigators_.Size() + offsetNavigators_.Size() + extrusionNavigators_.Size() +
          logoNavigators_.Size() + advancedStampNavigators_.Size() >
      0)
    KYR_NOT_YET_BUILT("KyrCellManifoldGroupNavigator::GetNetworkGroup");
  return nullptr;
}

bool KyrDRepNavigator::IsGroupEditable(KyrCellManifoldGroup* group) {
  if (!GetKyrCellManifoldGroupNavigator(group)) return false;
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupNavigator::IsEditable");
}

bool KyrDRepNavigator::IsGroupFullyCoveredByCells(KyrCellManifoldGroup* group,
                                                  const KyrListPtrKyrCellManifold&) {
  if (!GetKyrCellManifoldGroupNavigator(group)) return false;
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupNavigator::IsFullyCoveredByCells");
}

void KyrDRepNavigator::GetCellManifoldGroupsFromCellManifold(
    const KyrListPtrOf<KyrCellManifoldGroupLayer>& layers, KyrListPtrKyrCellManifoldGroup& groups) {
  groups.RemoveAll();
  const auto asked = [&layers](KyrCellManifoldGroupLayer* layer) {
    for (KyrCellManifoldGroupLayer* given : layers)
      if (given && given->IsSameLayer(layer)) return true;
    return false;
  };
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer())) {
    KyrCellManifoldPatternNavigator* navigator = nullptr;
    short instance = -2;
    if (BelongsToCellManifoldPattern(navigator, instance))
      KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::GetNetworkGroup");
  }
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer()) &&
      BelongsToOffsetGroup())
    KYR_NOT_YET_BUILT("KyrCellManifoldOffsetNavigator::GetNetworkGroup");
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer())) {
    KyrCellManifoldExtrusionNavigator* navigator = nullptr;
    if (BelongsToExtrusionGroup(navigator))
      KYR_NOT_YET_BUILT("KyrCellManifoldExtrusionNavigator::GetNetworkGroup");
  }
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer())) {
    KyrCellManifoldLogoNavigator* navigator = nullptr;
    if (BelongsToLogoGroup(navigator))
      KYR_NOT_YET_BUILT("KyrCellManifoldLogoNavigator::GetNetworkGroup");
  }
  if (asked(KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer())) {
    KyrAdvancedStampNavigator* navigator = nullptr;
    if (BelongsToAdvancedStampGroup(navigator))
      KYR_NOT_YET_BUILT("KyrAdvancedStampNavigator::GetNetworkGroup");
  }
}

void KyrDRepNavigator::GetCellManifoldGroupsFromCellManifold(
    KyrCellManifold* manifold, KyrListPtrKyrCellManifoldGroup& groups) {
  if (!manifold) return;
  KyrListPtrKyrCellManifoldGroupNavigator navigators;
  GetGroupNavigators(navigators);
  for (KyrCellManifoldGroupNavigator* navigator : navigators)
    if (navigator) KYR_NOT_YET_BUILT("KyrCellManifoldGroupNavigator::BelongsToGroup");
  (void)groups;
}

// ---- Published groups.

int KyrDRepNavigator::InsertToPGMDRepGroupBufferHT(KyrCellManifoldGroup* group,
                                                   KyrIPGMDRepGroup* published) {
  if (!publishedGroups_) publishedGroups_ = new KyrOrxHashTableWithAssoc(0);
  if (!publishedGroups_) return 0;
  return publishedGroups_->Insert(group, published);
}

KyrIPGMDRepGroup* KyrDRepNavigator::RetrievePGMGroupFromHT(KyrCellManifoldGroup* group) const {
  if (!publishedGroups_) return nullptr;
  return static_cast<KyrIPGMDRepGroup*>(publishedGroups_->LocateAssoc(group));
}

KyrIPGMDRepGroup* KyrDRepNavigator::CreatePGMDRepGroupFrom(KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  if (!attribute || !attribute->IsOfId(KyrGroupSpecParams::GetId())) return nullptr;
  KYR_NOT_YET_BUILT("KyrGroupSpecParams::GetAsThreadSpecParams");
}

long KyrDRepNavigator::GetPGMDRepGroupFromCellManifoldGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, KyrListPtrOf<KyrIPGMDRepGroup>& published) {
  int expected = 0;
  for (KyrCellManifoldGroup* group : groups) {
    ++expected;
    if (!group) continue;
    KyrIPGMDRepGroup* found = RetrievePGMGroupFromHT(group);
    if (!found) found = CreatePGMDRepGroupFrom(group);
    if (found) published.Append(found);
  }
  return published.Size() == expected ? KYR_S_OK : KYR_E_FAIL;
}

long KyrDRepNavigator::GetPGMDRepGroupsFromCellManifold(KyrCellManifold* manifold,
                                                        KyrCellManifoldGroupLayer* layer,
                                                        KyrListPtrOf<KyrIPGMDRepGroup>& published) {
  if (!manifold) return KYR_E_FAIL;
  published.RemoveAll();
  if (!liveBody_) Invalid(__LINE__);
  KyrListPtrKyrCellManifoldGroup groups;
  liveBody_->GetCellManifoldGroupsFromCellManifold(manifold, layer, groups);
  return GetPGMDRepGroupFromCellManifoldGroup(groups, published);
}

long KyrDRepNavigator::GetAllPGMDRepGroups(KyrCellManifoldGroupLayer* layer,
                                           KyrListPtrOf<KyrIPGMDRepGroup>& published) {
  published.RemoveAll();
  if (!liveBody_) Invalid(__LINE__);
  KyrListPtrKyrCellManifoldGroup groups;
  liveBody_->GetCellManifoldGroups(layer, groups);
  return GetPGMDRepGroupFromCellManifoldGroup(groups, published);
}

// ---- Publishable and published manifolds.

// Every manifold kind and group of the library can be published, so the answer is the
// declarative manifold followed by the groups of the cell manifold.
long KyrDRepNavigator::GetPublishableManifolds(KyrCellManifold* manifold,
                                               KyrListPtrKyrManifold& manifolds) {
  if (!manifold || !liveBody_) return KYR_E_FAIL;
  manifolds.RemoveAll();
  KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
  if (!owner) return KYR_E_FAIL;
  KyrListPtrKyrCellManifoldGroup groups;
  GetCellManifoldGroupsFromCellManifold(manifold, groups);
  manifolds.Append(owner);
  for (KyrCellManifoldGroup* group : groups) manifolds.Append(group);
  return KYR_S_OK;
}

long KyrDRepNavigator::IsPublished(KyrManifold* manifold, KyrRawCollint& keys) const {
  KyrListPtrKyrManifoldParamId parameters;
  const long status = IsPublished(manifold, &parameters);
  if (status != KYR_S_OK) return status;
  for (KyrManifoldParamId* parameter : parameters)
    if (parameter) keys.Append(parameter->GetKey());
  return KYR_S_OK;
}

long KyrDRepNavigator::IsPublished(KyrManifold* manifold,
                                   KyrListPtrKyrManifoldParamId* parameters) const {
  if (!liveBody_ || !manifold) return KYR_E_FAIL;
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody_);
  return KyrGMDRepLabelUtilities::IsPublishedManifold(live, manifold, parameters) ? KYR_S_OK : 1;
}

// ---- Statuses and neutral contexts.

long KyrDRepNavigator::GetUpToDateStatus(KyrDeclarativeManifold* manifold, int& status) {
  auto* impl = manifold ? dynamic_cast<KyrDeclarativeManifoldOrx*>(manifold->GetImpl()) : nullptr;
  if (!impl) return KYR_E_FAIL;
  status = impl->GetUpdateStatus();
  return KYR_S_OK;
}

long KyrDRepNavigator::GetUpToDateStatus(KyrCellManifoldGroup* group, int& status) {
  status = 2;
  if (!group) Invalid(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  group->CollectAllCellManifolds(manifolds);
  KyrListPtrKyrDeclarativeManifold owners;
  KyrGMTessformUtilities::GetDeclManifolds(manifolds, owners);
  for (KyrDeclarativeManifold* owner : owners) {
    if (!owner) Invalid(__LINE__);
    auto* impl = dynamic_cast<KyrDeclarativeManifoldOrx*>(owner->GetImpl());
    const int own = impl ? impl->GetUpdateStatus() : 0;
    if (own < status) status = own;
  }
  return KYR_S_OK;
}

long KyrDRepNavigator::NeutralContextToDraftManifold(KyrCellManifold* manifold,
                                                     KyrOrxObjectHashTable& drafts) const {
  if (!manifold) return 1;
  KyrListPtrKyrContextualManifold dependents;
  KyrtfoContextualManifoldDependencyServices::GetDependencies(manifold, dependents);
  for (KyrContextualManifold* dependent : dependents)
    if (dependent && dependent->GetAsDraftManifold() && dependent->GetImpl())
      drafts.Insert(dependent->GetImpl());
  return drafts.Size() > 0 ? KYR_S_OK : 1;
}
