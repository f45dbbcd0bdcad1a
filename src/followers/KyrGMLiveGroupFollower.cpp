/*
 * Manages the navigator pointer of a group follower and the flag that says who deletes it. Copying
 * and assigning share the navigator without ownership, while SetNavigator takes ownership. A
 * shared navigator must therefore outlive its use by the followers that do not own it. The group
 * is never deleted here.
 */
#include "KyrGMLiveGroupFollower.h"

#include "KyrGMLivePatternUtilities.h"
#include "live/KyrCellManifoldGroupNavigator.h"

KYR_DEFINE_POOL(KyrGMLiveGroupFollower, kyrorxPoolTEMP, 4)

KyrGMLiveGroupFollower::KyrGMLiveGroupFollower(KyrPersistentCellInfra& infra)
    : KyrGMLiveContextualFeatureFollower(infra, nullptr),
      debugTag_(KyrGMLivePatternUtilities::GenerateDebugTag()) {}

KyrGMLiveGroupFollower::KyrGMLiveGroupFollower(KyrCellManifoldGroup* group,
                                               KyrPersistentBody* bodyWithFeature,
                                               KyrPersistentCellInfra& infra)
    : KyrGMLiveContextualFeatureFollower(infra, bodyWithFeature),
      networkGroup_(group),
      debugTag_(KyrGMLivePatternUtilities::GenerateDebugTag()) {}

// The flag is true only when the source has no navigator, since there is then nothing to share and
// the new follower starts like a fresh one.
KyrGMLiveGroupFollower::KyrGMLiveGroupFollower(const KyrGMLiveGroupFollower& other)
    : KyrGMLiveContextualFeatureFollower(other),
      networkGroup_(other.networkGroup_),
      navigator_(other.navigator_),
      ownsNavigator_(other.navigator_ == nullptr),
      debugTag_(KyrGMLivePatternUtilities::GenerateDebugTag()) {}

// The navigator of the source is shared, never owned twice: a follower that took over its
// source's owned navigator would delete it under the source.
KyrGMLiveGroupFollower& KyrGMLiveGroupFollower::operator=(const KyrGMLiveGroupFollower& other) {
  if (this == &other) return *this;
  KyrGMLiveContextualFeatureFollower::operator=(other);
  networkGroup_ = other.networkGroup_;
  debugTag_ = other.debugTag_;
  // When both followers already hold the same navigator the flag stays as it is, so an owner
  // assigned from its own copy remains the owner and the navigator is still deleted once.
  if (navigator_ != other.navigator_) {
    if (ownsNavigator_) delete navigator_;
    navigator_ = other.navigator_;
    ownsNavigator_ = navigator_ == nullptr;
  }
  return *this;
}

KyrGMLiveGroupFollower::~KyrGMLiveGroupFollower() {
  if (ownsNavigator_) delete navigator_;
  navigator_ = nullptr;
  networkGroup_ = nullptr;
}

void KyrGMLiveGroupFollower::SetNavigator(KyrCellManifoldGroupNavigator* navigator) {
  // Handing in the navigator already held only claims ownership, as deleting the old one first
  // would destroy the object being set. No other follower may own it at that point.
  if (navigator == navigator_) {
    ownsNavigator_ = true;
    return;
  }
  if (ownsNavigator_) delete navigator_;
  navigator_ = navigator;
  ownsNavigator_ = true;
}

void KyrGMLiveGroupFollower::Stream(KyrOrxStream&, KyrGeoFactory*) const {}

void KyrGMLiveGroupFollower::UnStream(KyrOrxStream&, KyrGeoFactory*) {}
