/*
 * Resolves a group of a live body to the pairing attribute it carries and answers membership
 * questions about its cell manifolds. The constructors taking a group, a DRep navigator or another
 * navigator reduce their argument to a live body and a group and hand both to Init. The attribute
 * pointer is borrowed from the group and is null when the group's attribute is of another kind.
 */
#include "KyrCellManifoldPairingGroupNavigator.h"

#include "KyrDRepNavigator.h"
#include "KyrNotYetBuilt.h"
#include "KyrPairingManifoldAttribute.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldPairingGroupNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldPairingGroupNavigator";
}  // namespace

KyrCellManifoldPairingGroupNavigator::KyrCellManifoldPairingGroupNavigator()
    : KyrGroupFeatureNavigator(kName) {}

KyrCellManifoldPairingGroupNavigator::KyrCellManifoldPairingGroupNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group)
    : KyrGroupFeatureNavigator(kName) {
  Init(liveBody, group);
}

KyrCellManifoldPairingGroupNavigator::KyrCellManifoldPairingGroupNavigator(KyrDRepNavigator* navigator,
                                                                           KyrCellManifoldGroup* group)
    : KyrGroupFeatureNavigator(kName) {
  // A null navigator becomes a null live body, so the missing-data check stays in Init.
  Init(navigator ? navigator->GetLiveBody() : nullptr, group);
}

KyrCellManifoldPairingGroupNavigator::KyrCellManifoldPairingGroupNavigator(
    KyrCellManifoldPairingGroupNavigator* other)
    : KyrGroupFeatureNavigator(kName) {
  KyrCellManifoldGroup* group = nullptr;
  if (other) other->GetNetworkGroup(group);
  Init(other ? other->GetLiveBody() : nullptr, group);
}

KyrCellManifoldPairingGroupNavigator::KyrCellManifoldPairingGroupNavigator(
    const KyrCellManifoldPairingGroupNavigator& other)
    : KyrGroupFeatureNavigator(kName) {
  *this = other;
}

KyrCellManifoldPairingGroupNavigator& KyrCellManifoldPairingGroupNavigator::operator=(
    const KyrCellManifoldPairingGroupNavigator& other) {
  // Copies the pointers without going through Init, so an empty navigator can be copied too; both
  // navigators then refer to the same group and attribute.
  liveBody_ = other.liveBody_;
  group_ = other.group_;
  pairing_ = other.pairing_;
  return *this;
}

KyrCellManifoldPairingGroupNavigator::~KyrCellManifoldPairingGroupNavigator() {
  pairing_ = nullptr;
}

void KyrCellManifoldPairingGroupNavigator::TakeAttribute() {
  KyrManifoldAttribute* attribute = GroupAttribute();
  pairing_ = attribute ? attribute->GetAsPairingManifoldAttribute() : nullptr;
}

long KyrCellManifoldPairingGroupNavigator::GetDeclarativeType(int& type) {
  type = 0;
  return kFailure;
}

bool KyrCellManifoldPairingGroupNavigator::BelongsToPairingGroup(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold all;
  // Locate counts from 1 and gives 0 for an absent entry, hence the test against 0.
  return GetAllCellManifolds(all) == 0 && manifold && all.Locate(manifold) > 0;
}

KyrCellManifoldPairingGroupNavigator* KyrCreateCellManifoldPairingGroupNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldPairingGroupNavigator(liveBody, group);
}
