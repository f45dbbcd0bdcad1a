/*
 * Adds a thin-wall view of the group's attribute to the volatile draft group navigator, which
 * supplies the live body, the group and the membership test. TakeAttribute narrows the volatile
 * attribute to the thin-wall one, so the volatile part has to be up to date first. Assignment,
 * streaming and dumping follow the same order: the volatile part, then what this class adds.
 */
#include "KyrCellManifoldThinWallDraftGroupNavigator.h"

#include "KyrDRepNavigator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrThinWallDraftGroupManifoldAttribute.h"

KYR_DEFINE_FEATURE_KIND_IN_DOMAIN(
    KyrCellManifoldThinWallDraftGroupNavigator, "Orx_DRep_Navigator",
    KyrCellManifoldVolatileDraftGroupNavigator::KyrOrxAttrIdSecureInit(),
    KyrCellManifoldVolatileDraftGroupNavigator::GetId())

namespace {
constexpr const char* kName = "KyrCellManifoldThinWallDraftGroupNavigator";
}  // namespace

KyrCellManifoldThinWallDraftGroupNavigator::KyrCellManifoldThinWallDraftGroupNavigator()
    : KyrCellManifoldVolatileDraftGroupNavigator(kName) {}

KyrCellManifoldThinWallDraftGroupNavigator::KyrCellManifoldThinWallDraftGroupNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group)
    : KyrCellManifoldVolatileDraftGroupNavigator(kName) {
  // The base constructor taking a name does not call Init. It runs here because virtual calls made
  // during a base constructor would stop at the volatile TakeAttribute and leave thinWall_ unset.
  Init(liveBody, group);
}

KyrCellManifoldThinWallDraftGroupNavigator::KyrCellManifoldThinWallDraftGroupNavigator(
    KyrDRepNavigator* navigator, KyrCellManifoldGroup* group)
    : KyrCellManifoldVolatileDraftGroupNavigator(kName) {
  Init(navigator ? navigator->GetLiveBody() : nullptr, group);
}

KyrCellManifoldThinWallDraftGroupNavigator::KyrCellManifoldThinWallDraftGroupNavigator(
    KyrCellManifoldThinWallDraftGroupNavigator* other)
    : KyrCellManifoldVolatileDraftGroupNavigator(kName) {
  // With a null navigator the group stays null, so Init throws instead of leaving an empty
  // navigator.
  KyrCellManifoldGroup* group = nullptr;
  if (other) other->GetNetworkGroup(group);
  Init(other ? other->GetLiveBody() : nullptr, group);
}

// No Init runs on this path, so copying an empty navigator is allowed and gives another empty one.
KyrCellManifoldThinWallDraftGroupNavigator::KyrCellManifoldThinWallDraftGroupNavigator(
    const KyrCellManifoldThinWallDraftGroupNavigator& other)
    : KyrCellManifoldVolatileDraftGroupNavigator(kName) {
  *this = other;
}

KyrCellManifoldThinWallDraftGroupNavigator& KyrCellManifoldThinWallDraftGroupNavigator::operator=(
    const KyrCellManifoldThinWallDraftGroupNavigator& other) {
  KyrCellManifoldVolatileDraftGroupNavigator::operator=(other);
  thinWall_ = other.thinWall_;
  return *this;
}

KyrCellManifoldThinWallDraftGroupNavigator::~KyrCellManifoldThinWallDraftGroupNavigator() {
  thinWall_ = nullptr;
}

void KyrCellManifoldThinWallDraftGroupNavigator::TakeAttribute() {
  // The base call must come first because it refreshes volatile_, which the getter below returns;
  // in the other order thinWall_ would be derived from the previous group's attribute.
  KyrCellManifoldVolatileDraftGroupNavigator::TakeAttribute();
  KyrVolatileDraftGroupManifoldAttribute* attribute = nullptr;
  GetVolatileDraftGroupManifoldAttribute(attribute);
  thinWall_ = attribute ? attribute->GetAsThinWallDraftGroupManifoldAttribute() : nullptr;
}

void KyrCellManifoldThinWallDraftGroupNavigator::Stream(KyrOrxStream& stream,
                                                        KyrGeoFactory* factory) const {
  KyrCellManifoldVolatileDraftGroupNavigator::Stream(stream, factory);
  // This is a second version number, placed after the whole volatile record and under the same
  // label, so UnStream has to read the two parts in this order.
  stream.WriteShort(1, "StreamVersion");
}

void KyrCellManifoldThinWallDraftGroupNavigator::UnStream(KyrOrxStream& stream,
                                                          KyrGeoFactory* factory) {
  KyrCellManifoldVolatileDraftGroupNavigator::UnStream(stream, factory);
  short version = 0;
  stream.ReadShort(version, "StreamVersion");
  // Since version starts at 0, a read that stores nothing is rejected as well.
  if (version != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  TakeAttribute();
}

void KyrCellManifoldThinWallDraftGroupNavigator::Dump(KyrOrxOutput& out) const {
  KyrCellManifoldVolatileDraftGroupNavigator::Dump(out);
  out << "\n" << "KyrCellManifoldThinWallDraftGroupNavigator:" << "\n";
}

// Membership does not depend on thinWall_: a group whose attribute is of another kind is still
// searched.
int KyrCellManifoldThinWallDraftGroupNavigator::BelongsToThinWallDraftGroup(
    KyrCellManifold* manifold) {
  return BelongsToVolatileDraftGroup(manifold);
}

KyrCellManifoldThinWallDraftGroupNavigator* KyrCreateCellManifoldThinWallDraftGroupNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldThinWallDraftGroupNavigator(liveBody, group);
}
