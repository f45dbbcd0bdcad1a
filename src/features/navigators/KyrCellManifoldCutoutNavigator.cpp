/*
 * Gives access to the two support sides of a cutout group, read from the cutout attribute that
 * TakeAttribute takes from the group. The constructors with a group or another navigator go
 * through Init, while copying takes over the three pointers without looking the attribute up
 * again. The attribute is borrowed, so the destructor just clears the pointer.
 */
#include "KyrCellManifoldCutoutNavigator.h"

#include "KyrCutoutManifoldAttribute.h"
#include "KyrDRepNavigator.h"
#include "KyrNotYetBuilt.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldCutoutNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldCutoutNavigator";
}  // namespace

KyrCellManifoldCutoutNavigator::KyrCellManifoldCutoutNavigator()
    : KyrGroupFeatureNavigator(kName) {}

KyrCellManifoldCutoutNavigator::KyrCellManifoldCutoutNavigator(KyrLiveBody* liveBody,
                                                               KyrCellManifoldGroup* group)
    : KyrGroupFeatureNavigator(kName) {
  Init(liveBody, group);
}

KyrCellManifoldCutoutNavigator::KyrCellManifoldCutoutNavigator(KyrDRepNavigator* navigator,
                                                               KyrCellManifoldGroup* group)
    : KyrGroupFeatureNavigator(kName) {
  Init(navigator ? navigator->GetLiveBody() : nullptr, group);
}

KyrCellManifoldCutoutNavigator::KyrCellManifoldCutoutNavigator(
    KyrCellManifoldCutoutNavigator* other)
    : KyrGroupFeatureNavigator(kName) {
  KyrCellManifoldGroup* group = nullptr;
  if (other) other->GetNetworkGroup(group);
  // With a null navigator both arguments are null, which Init treats as missing data.
  Init(other ? other->GetLiveBody() : nullptr, group);
}

KyrCellManifoldCutoutNavigator::KyrCellManifoldCutoutNavigator(
    const KyrCellManifoldCutoutNavigator& other)
    : KyrGroupFeatureNavigator(kName) {
  *this = other;
}

KyrCellManifoldCutoutNavigator& KyrCellManifoldCutoutNavigator::operator=(
    const KyrCellManifoldCutoutNavigator& other) {
  liveBody_ = other.liveBody_;
  group_ = other.group_;
  cutout_ = other.cutout_;
  return *this;
}

KyrCellManifoldCutoutNavigator::~KyrCellManifoldCutoutNavigator() { cutout_ = nullptr; }

// An attribute that is not a cutout one leaves cutout_ null, just like a missing attribute;
// GetCutoutSupports relies on this test.
void KyrCellManifoldCutoutNavigator::TakeAttribute() {
  KyrManifoldAttribute* attribute = GroupAttribute();
  cutout_ = attribute ? attribute->GetAsCutoutManifoldAttribute() : nullptr;
}

long KyrCellManifoldCutoutNavigator::GetCutoutSupports(KyrListPtrKyrCellManifold supports[2]) {
  // Both lists are emptied before the attribute is tested, so a failed call leaves no manifolds
  // from an earlier query in them.
  supports[0].RemoveAll();
  supports[1].RemoveAll();
  if (!cutout_) return kFailure;
  cutout_->GetCutoutSupports(supports);
  return 0;
}

KyrCellManifoldCutoutNavigator* KyrCreateCellManifoldCutoutNavigator(KyrLiveBody* liveBody,
                                                                     KyrCellManifoldGroup* group) {
  return new KyrCellManifoldCutoutNavigator(liveBody, group);
}
