/*
 * Turns each bend question into a static call on KyrBendManifoldAttribute: the method fetches the
 * network group through Group(), fails when there is none, and otherwise passes on the group and
 * the configuration, with the live body for three of the four queries. The constructors that take
 * a group first run the default constructor, which makes the configuration, and then Init, which
 * supplies body and group. The configuration is reference counted and shared between copies, while
 * the bend attribute is a plain pointer that copies merely duplicate.
 */
#include "KyrCellManifoldBendNavigator.h"

#include "KyrBendManifoldAttribute.h"
#include "KyrDRepNavigator.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldBendNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldBendNavigator";
}  // namespace

KyrCellManifoldBendNavigator::KyrCellManifoldBendNavigator()
    : KyrGroupFeatureNavigator(kName), configuration_(new KyrSoftwareConfiguration) {}

KyrCellManifoldBendNavigator::KyrCellManifoldBendNavigator(KyrLiveBody* liveBody,
                                                           KyrCellManifoldGroup* group)
    : KyrCellManifoldBendNavigator() {
  // The default constructor has completed by now, so if Init throws, the destructor still runs and
  // releases the configuration.
  Init(liveBody, group);
}

KyrCellManifoldBendNavigator::KyrCellManifoldBendNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group)
    : KyrCellManifoldBendNavigator() {
  Init(navigator ? navigator->GetLiveBody() : nullptr, group);
}

KyrCellManifoldBendNavigator::KyrCellManifoldBendNavigator(KyrCellManifoldBendNavigator* other)
    : KyrCellManifoldBendNavigator() {
  KyrCellManifoldGroup* group = nullptr;
  if (other) other->GetNetworkGroup(group);
  // A null navigator gives Init two nulls and so ends in the same error as a missing live body or
  // group.
  Init(other ? other->GetLiveBody() : nullptr, group);
}

// Does not delegate to the default constructor: configuration_ is still null when the assignment
// runs, so no configuration is made just to be released again.
KyrCellManifoldBendNavigator::KyrCellManifoldBendNavigator(
    const KyrCellManifoldBendNavigator& other)
    : KyrGroupFeatureNavigator(kName) {
  *this = other;
}

KyrCellManifoldBendNavigator& KyrCellManifoldBendNavigator::operator=(
    const KyrCellManifoldBendNavigator& other) {
  liveBody_ = other.liveBody_;
  group_ = other.group_;
  bend_ = other.bend_;
  // The new reference is taken before the old one is released; in the other order, self-assignment
  // could drop the last reference and leave a dangling pointer.
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  return *this;
}

KyrCellManifoldBendNavigator::~KyrCellManifoldBendNavigator() {
  bend_ = nullptr;
  if (configuration_) configuration_->Release();
}

void KyrCellManifoldBendNavigator::TakeAttribute() {
  KyrManifoldAttribute* attribute = GroupAttribute();
  bend_ = attribute ? attribute->GetAsBendManifoldAttribute() : nullptr;
}

KyrCellManifoldGroup* KyrCellManifoldBendNavigator::Group() {
  KyrCellManifoldGroup* group = nullptr;
  // Folds the status into the pointer, so the queries need a single null test.
  return GetNetworkGroup(group) == 0 ? group : nullptr;
}

long KyrCellManifoldBendNavigator::GetRepByWallSide(KyrListPtrKyrCellManifold sides[2]) {
  KyrCellManifoldGroup* group = Group();
  if (!group) return kFailure;
  return KyrBendManifoldAttribute::GetRepByWallSide(group, GetConfig(), sides);
}

// Without a group the four outputs keep the values the caller gave them.
long KyrCellManifoldBendNavigator::GetBendData(double& thickness, double& innerRadius,
                                               double& outerRadius, double& angle) {
  KyrCellManifoldGroup* group = Group();
  if (!group) return kFailure;
  return KyrBendManifoldAttribute::GetBendData(group, GetConfig(), liveBody_, thickness,
                                               innerRadius, outerRadius, angle);
}

long KyrCellManifoldBendNavigator::GetConnectedWallsByBendSide(
    KyrListPtrKyrCellManifoldGroup walls[2], KyrListValShort* wallSides) {
  KyrCellManifoldGroup* group = Group();
  if (!group) return kFailure;
  return KyrBendManifoldAttribute::GetConnectedWallsByBendSide(group, GetConfig(), liveBody_, walls,
                                                               wallSides);
}

long KyrCellManifoldBendNavigator::GetGroupOfWallAndBend(KyrListPtrKyrCellManifoldGroup& groups,
                                                         KyrListValShort* codes) {
  KyrCellManifoldGroup* group = Group();
  if (!group) return kFailure;
  return KyrBendManifoldAttribute::GetGroupOfWallAndBend(group, GetConfig(), liveBody_, groups,
                                                         codes);
}

KyrCellManifoldBendNavigator* KyrCreateCellManifoldBendNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group) {
  return new KyrCellManifoldBendNavigator(liveBody, group);
}
