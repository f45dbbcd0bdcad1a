/*
 * Binds the shared extrusion-like navigator to plain extrusion groups: construction and copying
 * are passed to the base with this class's name, and the data object behind data_ answers the
 * geometric questions. What remains here are the three type and depth queries, which fail for a
 * plain extrusion whatever its group holds.
 */
#include "KyrCellManifoldExtrusionNavigator.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldExtrusionNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldExtrusionNavigator";
}  // namespace

KyrCellManifoldExtrusionNavigator::KyrCellManifoldExtrusionNavigator()
    : KyrExtrusionLikeNavigator(kName) {}

KyrCellManifoldExtrusionNavigator::KyrCellManifoldExtrusionNavigator(KyrLiveBody* liveBody,
                                                                     KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, liveBody, group) {}

KyrCellManifoldExtrusionNavigator::KyrCellManifoldExtrusionNavigator(KyrDRepNavigator* navigator,
                                                                     KyrCellManifoldGroup* group)
    : KyrExtrusionLikeNavigator(kName, navigator, group) {}

KyrCellManifoldExtrusionNavigator::KyrCellManifoldExtrusionNavigator(
    KyrCellManifoldExtrusionNavigatorData* data)
    : KyrExtrusionLikeNavigator(kName) {
  // The navigator gets an object of its own, built from the live body and group of the given data;
  // the caller's object is neither kept nor changed.
  if (data) data_ = new KyrCellManifoldExtrusionNavigatorData(*data);
}

KyrCellManifoldExtrusionNavigator::KyrCellManifoldExtrusionNavigator(
    const KyrCellManifoldExtrusionNavigator& other)
    : KyrExtrusionLikeNavigator(kName, other) {}

KyrCellManifoldExtrusionNavigator& KyrCellManifoldExtrusionNavigator::operator=(
    const KyrCellManifoldExtrusionNavigator& other) {
  AssignDataOf(other);
  return *this;
}

KyrCellManifoldExtrusionNavigator::~KyrCellManifoldExtrusionNavigator() = default;

// Leaves its output untouched, as GetDepth does, so callers must test the status before reading
// the value.
long KyrCellManifoldExtrusionNavigator::GetExtrusionType(int&) { return kFailure; }

long KyrCellManifoldExtrusionNavigator::GetDepth(double&) { return kFailure; }

long KyrCellManifoldExtrusionNavigator::GetDeclarativeType(int& type) {
  // Unlike the two queries above, this one also sets a defined value on failure.
  type = 0;
  return kFailure;
}

KyrCellManifoldExtrusionNavigator* KyrCreateCellManifoldExtrusionNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldExtrusionNavigator(liveBody, group);
}
