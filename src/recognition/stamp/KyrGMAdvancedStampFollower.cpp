#include "KyrGMAdvancedStampFollower.h"

#include "KyrAdvancedStampNavigator.h"
#include "KyrError.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoAdvancedStampInputData.h"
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

// The navigator's queries in edition mode read the operation's target values.
KyrtfoAdvancedStampInputData* KyrGMAdvancedStampFollower::GenerateTargetAdvancedStampInputData(
    KyrPersistentCellInfra& infra, int index) {
  KyrAdvancedStampNavigator* navigator = GetAdvancedStampNavigator();
  if (navigator == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const bool wasEditing = navigator->GetEditionMode();
  navigator->SetEditionMode(true);
  KyrtfoAdvancedStampInputData* data = nullptr;
  try {
    KyrGMSpecInfra* store = infra.GetSpecInfra();
    KyrGeoFactory* factory = infra.GetFactory(1);
    KyrSoftwareConfiguration* configuration = infra.GetSoftwareConfiguration();
    KyrPersistentBody* inputShape = GetInputShapePBody(infra);
    const short orientation = navigator->GetTopBottomOrientation(configuration, factory);
    const double radius = navigator->GetFilletRadius(factory, index, store);
    const bool filletRepresentation = navigator->GetFilletRepresentation();
    KyrMathVector direction(1, 0, 0);
    navigator->GetDraftDirection(direction, index, store);
    const double angle = navigator->GetDraftAngle(index, store);
    const double height = navigator->GetHeight(factory, configuration, index, store);
    const int kind = navigator->GetDimensionType();
    data = new KyrtfoAdvancedStampInputData(inputShape, orientation, radius, filletRepresentation,
                                            KyrMathDirection(direction), angle, height, kind, true,
                                            false);
  } catch (...) {
    navigator->SetEditionMode(wasEditing);
    throw;
  }
  navigator->SetEditionMode(wasEditing);
  return data;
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
