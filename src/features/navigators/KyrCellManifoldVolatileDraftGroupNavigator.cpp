/*
 * Ties a live body and a draft group together and answers whether a cell manifold belongs to that
 * group. The constructors that take a source go through Init, which refuses a null group, while
 * the copy constructor and assignment take over the pointers without any check. The thin-wall
 * navigator builds on this class through the constructor taking a name, Init and TakeAttribute.
 */
#include "KyrCellManifoldVolatileDraftGroupNavigator.h"

#include "KyrDRepNavigator.h"
#include "KyrVolatileDraftGroupManifoldAttribute.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldVolatileDraftGroupNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldVolatileDraftGroupNavigator";
}  // namespace

KyrCellManifoldVolatileDraftGroupNavigator::KyrCellManifoldVolatileDraftGroupNavigator()
    : KyrGroupFeatureNavigator(kName) {}

KyrCellManifoldVolatileDraftGroupNavigator::KyrCellManifoldVolatileDraftGroupNavigator(
    const char* name)
    : KyrGroupFeatureNavigator(name) {}

KyrCellManifoldVolatileDraftGroupNavigator::KyrCellManifoldVolatileDraftGroupNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group)
    : KyrGroupFeatureNavigator(kName) {
  Init(liveBody, group);
}

KyrCellManifoldVolatileDraftGroupNavigator::KyrCellManifoldVolatileDraftGroupNavigator(
    KyrDRepNavigator* navigator, KyrCellManifoldGroup* group)
    : KyrGroupFeatureNavigator(kName) {
  Init(navigator ? navigator->GetLiveBody() : nullptr, group);
}

KyrCellManifoldVolatileDraftGroupNavigator::KyrCellManifoldVolatileDraftGroupNavigator(
    KyrCellManifoldVolatileDraftGroupNavigator* other)
    : KyrGroupFeatureNavigator(kName) {
  // The status of GetNetworkGroup is not needed: if group is still null afterwards, Init throws.
  KyrCellManifoldGroup* group = nullptr;
  if (other) other->GetNetworkGroup(group);
  Init(other ? other->GetLiveBody() : nullptr, group);
}

KyrCellManifoldVolatileDraftGroupNavigator::KyrCellManifoldVolatileDraftGroupNavigator(
    const KyrCellManifoldVolatileDraftGroupNavigator& other)
    : KyrGroupFeatureNavigator(kName) {
  *this = other;
}

// The copy is shallow: both navigators then point to the same live body, group and attribute.
KyrCellManifoldVolatileDraftGroupNavigator& KyrCellManifoldVolatileDraftGroupNavigator::operator=(
    const KyrCellManifoldVolatileDraftGroupNavigator& other) {
  liveBody_ = other.liveBody_;
  group_ = other.group_;
  volatile_ = other.volatile_;
  return *this;
}

KyrCellManifoldVolatileDraftGroupNavigator::~KyrCellManifoldVolatileDraftGroupNavigator() {
  volatile_ = nullptr;
}

void KyrCellManifoldVolatileDraftGroupNavigator::Init(KyrLiveBody* liveBody,
                                                      KyrCellManifoldGroup* group) {
  // Testing here, before the base Init, fixes which error comes first: when both arguments are
  // null, the exception carries this file and line.
  if (!group) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrGroupFeatureNavigator::Init(liveBody, group);
}

void KyrCellManifoldVolatileDraftGroupNavigator::TakeAttribute() {
  KyrManifoldAttribute* attribute = GroupAttribute();
  volatile_ = attribute ? attribute->GetAsVolatileDraftGroupManifoldAttribute() : nullptr;
}

long KyrCellManifoldVolatileDraftGroupNavigator::GetDeclarativeType(int& type) {
  type = 0;
  return kFailure;
}

int KyrCellManifoldVolatileDraftGroupNavigator::BelongsToVolatileDraftGroup(
    KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold manifolds;
  // The two conventions differ: 0 from GetAllCellManifolds means success, while 0 from this method
  // means no. A failed listing therefore reads the same as a manifold outside the group. The list
  // is rebuilt on each call, which matters when many manifolds are tested in a loop.
  if (GetAllCellManifolds(manifolds) != 0) return 0;
  return manifolds.Locate(manifold) != 0 ? 1 : 0;
}

KyrCellManifoldVolatileDraftGroupNavigator* KyrCreateCellManifoldVolatileDraftGroupNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldVolatileDraftGroupNavigator(liveBody, group);
}
