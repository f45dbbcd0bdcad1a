/*
 * Answers sheet-metal wall questions by passing the navigator's group and configuration, and for
 * the bend queries its live body, to static functions of the wall attribute class. Each query
 * first obtains the group through Group and fails when there is none. The configuration is
 * reference counted: a navigator holds one reference, which copies add to and the destructor gives
 * back.
 */
#include "KyrCellManifoldWallNavigator.h"

#include <memory>

#include "KyrDRepNavigator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrWallManifoldAttribute.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldWallNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldWallNavigator";
}  // namespace

KyrCellManifoldWallNavigator::KyrCellManifoldWallNavigator()
    : KyrGroupFeatureNavigator(kName), configuration_(new KyrSoftwareConfiguration) {}

// Delegating to the default constructor matters when Init throws: the object already counts as
// constructed by then, so its destructor runs and releases the configuration.
KyrCellManifoldWallNavigator::KyrCellManifoldWallNavigator(KyrLiveBody* liveBody,
                                                           KyrCellManifoldGroup* group)
    : KyrCellManifoldWallNavigator() {
  Init(liveBody, group);
}

KyrCellManifoldWallNavigator::KyrCellManifoldWallNavigator(KyrDRepNavigator* navigator,
                                                           KyrCellManifoldGroup* group)
    : KyrCellManifoldWallNavigator() {
  Init(navigator ? navigator->GetLiveBody() : nullptr, group);
}

KyrCellManifoldWallNavigator::KyrCellManifoldWallNavigator(KyrCellManifoldWallNavigator* other)
    : KyrCellManifoldWallNavigator() {
  KyrCellManifoldGroup* group = nullptr;
  if (other) other->GetNetworkGroup(group);
  Init(other ? other->GetLiveBody() : nullptr, group);
}

// This constructor does not delegate, so configuration_ is still null when the assignment runs and
// no configuration is created just to be released.
KyrCellManifoldWallNavigator::KyrCellManifoldWallNavigator(
    const KyrCellManifoldWallNavigator& other)
    : KyrGroupFeatureNavigator(kName) {
  *this = other;
}

KyrCellManifoldWallNavigator& KyrCellManifoldWallNavigator::operator=(
    const KyrCellManifoldWallNavigator& other) {
  liveBody_ = other.liveBody_;
  group_ = other.group_;
  wall_ = other.wall_;
  // AddRef has to precede Release for self-assignment: a count of 1 goes to 2 and back to 1,
  // whereas the reverse order would drop it to 0 before it is taken again.
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  return *this;
}

KyrCellManifoldWallNavigator::~KyrCellManifoldWallNavigator() {
  wall_ = nullptr;
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

void KyrCellManifoldWallNavigator::TakeAttribute() {
  KyrManifoldAttribute* attribute = GroupAttribute();
  wall_ = attribute ? attribute->GetAsWallManifoldAttribute() : nullptr;
}

// Folds the status and the pointer into one result, so callers need a single null test.
KyrCellManifoldGroup* KyrCellManifoldWallNavigator::Group() {
  KyrCellManifoldGroup* group = nullptr;
  return GetNetworkGroup(group) == 0 ? group : nullptr;
}

// The group is passed, not wall_: the cached attribute is not consulted here or in the other three
// queries.
long KyrCellManifoldWallNavigator::GetRepByWallSide(KyrListPtrKyrCellManifold sides[2]) {
  KyrCellManifoldGroup* group = Group();
  if (!group) return kFailure;
  return KyrWallManifoldAttribute::GetRepByWallSide(group, GetConfig(), sides);
}

// Without a group thickness is left as the caller set it.
long KyrCellManifoldWallNavigator::GetWallData(double& thickness) {
  KyrCellManifoldGroup* group = Group();
  if (!group) return kFailure;
  return KyrWallManifoldAttribute::GetWallData(group, GetConfig(), thickness);
}

// The sides pointer is handed on untested, even when null.
long KyrCellManifoldWallNavigator::GetConnectedBends(KyrListPtrKyrCellManifoldGroup& bends,
                                                     KyrListValShort* sides) {
  KyrCellManifoldGroup* group = Group();
  if (!group) return kFailure;
  return KyrWallManifoldAttribute::GetConnectedBends(group, GetConfig(), liveBody_, bends, sides);
}

long KyrCellManifoldWallNavigator::GetGroupOfWallAndBend(KyrListPtrKyrCellManifoldGroup& groups,
                                                         KyrListValShort* codes) {
  KyrCellManifoldGroup* group = Group();
  if (!group) return kFailure;
  return KyrWallManifoldAttribute::GetGroupOfWallAndBend(group, GetConfig(), liveBody_, groups,
                                                         codes);
}

KyrCellManifoldWallNavigator* KyrCreateCellManifoldWallNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group) {
  // The navigator is freed when its construction throws.
  std::unique_ptr<KyrCellManifoldWallNavigator> navigator(
      new KyrCellManifoldWallNavigator(liveBody, group));
  // Giving up ownership here is essential, as the smart pointer would otherwise delete the
  // navigator on return.
  return navigator.release();
}
