/*
 * Answers membership, size and height questions about one logo group. The group's cell manifolds
 * come from the base, while size and height are read from the logo attribute and evaluated on the
 * live body. TakeAttribute is the one place that looks the attribute up; assignment and copying
 * take over the pointer already found.
 */
#include "KyrCellManifoldLogoNavigator.h"

#include "KyrLogoManifoldAttribute.h"
#include "KyrDRepNavigator.h"
#include "KyrNotYetBuilt.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldLogoNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldLogoNavigator";
}  // namespace

KyrCellManifoldLogoNavigator::KyrCellManifoldLogoNavigator() : KyrGroupFeatureNavigator(kName) {}

KyrCellManifoldLogoNavigator::KyrCellManifoldLogoNavigator(KyrLiveBody* liveBody,
                                                           KyrCellManifoldGroup* group)
    : KyrGroupFeatureNavigator(kName) {
  Init(liveBody, group);
}

KyrCellManifoldLogoNavigator::KyrCellManifoldLogoNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group)
    : KyrGroupFeatureNavigator(kName) {
  // A null navigator becomes a null live body, so it ends in the same error as a missing body.
  Init(navigator ? navigator->GetLiveBody() : nullptr, group);
}

KyrCellManifoldLogoNavigator::KyrCellManifoldLogoNavigator(KyrCellManifoldLogoNavigator* other)
    : KyrGroupFeatureNavigator(kName) {
  // Stays null when there is no other navigator, which leaves the rejection to Init.
  KyrCellManifoldGroup* group = nullptr;
  if (other) other->GetNetworkGroup(group);
  Init(other ? other->GetLiveBody() : nullptr, group);
}

KyrCellManifoldLogoNavigator::KyrCellManifoldLogoNavigator(
    const KyrCellManifoldLogoNavigator& other)
    : KyrGroupFeatureNavigator(kName) {
  *this = other;
}

KyrCellManifoldLogoNavigator& KyrCellManifoldLogoNavigator::operator=(
    const KyrCellManifoldLogoNavigator& other) {
  liveBody_ = other.liveBody_;
  group_ = other.group_;
  logo_ = other.logo_;
  return *this;
}

KyrCellManifoldLogoNavigator::~KyrCellManifoldLogoNavigator() { logo_ = nullptr; }

void KyrCellManifoldLogoNavigator::TakeAttribute() {
  KyrManifoldAttribute* attribute = GroupAttribute();
  // The old pointer is overwritten even when the lookup gives null, so size and height cannot come
  // from an attribute taken earlier.
  logo_ = attribute ? attribute->GetAsLogoManifoldAttribute() : nullptr;
}

long KyrCellManifoldLogoNavigator::GetDeclarativeType(int& type) {
  type = 0;
  return kFailure;
}

long KyrCellManifoldLogoNavigator::GetSize(double& size) {
  if (!logo_) return kFailure;
  if (!logo_->SupportsSizeAndHeight()) return 1;
  size = logo_->GetSize(liveBody_);
  return 0;
}

long KyrCellManifoldLogoNavigator::GetHeight(double& height) {
  if (!logo_) return kFailure;
  if (!logo_->SupportsSizeAndHeight()) return 1;
  height = logo_->GetHeight(liveBody_);
  return 0;
}

bool KyrCellManifoldLogoNavigator::BelongsToLogo(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold all;
  // Locate gives a position counted from 1, so 0 means absent. A null manifold is refused before
  // the search.
  return GetAllCellManifolds(all) == 0 && manifold && all.Locate(manifold) > 0;
}

KyrCellManifoldLogoNavigator* KyrCreateCellManifoldLogoNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group) {
  return new KyrCellManifoldLogoNavigator(liveBody, group);
}
