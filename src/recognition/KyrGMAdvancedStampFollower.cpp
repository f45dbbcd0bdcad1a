#include "KyrGMAdvancedStampFollower.h"

#include "KyrAdvancedStampNavigator.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrGMAdvancedStampFollower, kyrorxPoolTEMP, 3)

KyrGMAdvancedStampFollower::KyrGMAdvancedStampFollower(KyrCellManifoldGroup* group,
                                                       KyrPersistentBody* body,
                                                       KyrPersistentCellInfra& infra)
    : KyrGMLiveGroupFollower(group, body, infra) {}

KyrGMAdvancedStampFollower::KyrGMAdvancedStampFollower(KyrPersistentCellInfra& infra)
    : KyrGMLiveGroupFollower(infra) {}

KyrGMAdvancedStampFollower::KyrGMAdvancedStampFollower(const KyrGMAdvancedStampFollower& other)
    : KyrGMLiveGroupFollower(other) {}

KyrGMAdvancedStampFollower& KyrGMAdvancedStampFollower::operator=(
    const KyrGMAdvancedStampFollower& other) {
  if (this != &other) KyrGMLiveGroupFollower::operator=(other);
  return *this;
}

KyrGMAdvancedStampFollower::~KyrGMAdvancedStampFollower() {
  KyrPersistentCellInfra* infra = GetPersistentInfra();
  if (inputShape_ != nullptr && infra != nullptr) infra->RemoveBody(inputShape_, true);
  inputShape_ = nullptr;
}

void KyrGMAdvancedStampFollower::SetAdvancedStampNavigator(KyrAdvancedStampNavigator* navigator) {
  SetNavigator(navigator != nullptr ? new KyrAdvancedStampNavigator(*navigator) : nullptr);
}

KyrAdvancedStampNavigator* KyrGMAdvancedStampFollower::GetAdvancedStampNavigator() const {
  return dynamic_cast<KyrAdvancedStampNavigator*>(GetNavigator());
}

KyrtfoAdvancedStampInputData* KyrGMAdvancedStampFollower::GenerateTargetAdvancedStampInputData(
    KyrPersistentCellInfra&, int) {
  if (GetAdvancedStampNavigator() == nullptr)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The face-editing framework's stamp input data is not in the library yet.
  KYR_NOT_YET_BUILT("KyrtfoAdvancedStampInputData::KyrtfoAdvancedStampInputData");
}

void KyrGMAdvancedStampFollower::GetCellManifoldsInInputBody(KyrListPtrKyrCellManifold& out) const {
  if (KyrCellManifoldGroup* group = GetNetworkCMGroup()) {
    KyrListPtrKyrCellManifold leaves;
    group->GetLeaves(leaves);
    out.Append(leaves);
  }
}

KyrCellManifoldGroupLayer* KyrGMAdvancedStampFollower::GetLayer() const {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer();
}

KyrPersistentBody* KyrGMAdvancedStampFollower::GetInputShapePBody(KyrPersistentCellInfra& infra) {
  if (inputShape_ != nullptr) return inputShape_;
  KyrAdvancedStampNavigator* navigator = GetAdvancedStampNavigator();
  if (navigator == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return navigator->CreateInputShapePBody(&infra);
}
