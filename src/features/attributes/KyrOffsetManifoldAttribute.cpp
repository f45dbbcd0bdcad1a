/*
 * Marks a group as one numbered skin of an offset and takes part in streaming, copying, comparing
 * and carrying that group. The skin number links these tasks: it goes to the base class as the
 * instance number, into the record, to clones and images, and into the comparison. The offset
 * value and the null flag follow an assignment but are not part of the record. Work on the groups
 * themselves is passed to the offset manager obtained from the carrier, and is skipped when there
 * is no carrier.
 */
#include "KyrOffsetManifoldAttribute.h"

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrError.h"
#include "KyrOffsetRecords.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

// The carrier must not be null, so callers test it first. A carrier that gives no offset manager
// raises the invalid-internal-data error, which lets callers use the result without a test of
// their own.
KyrCellManifoldSpecificGroupCarrierManager* OffsetManagerOf(KyrCellManifoldGroupCarrier* carrier) {
  KyrCellManifoldSpecificGroupCarrierManager* manager = carrier->CreateOffsetGroupCarrierManager();
  if (!manager) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return manager;
}
}  // namespace

// The base class and the record both take the number as a short while skinNumber_ is an int, so a
// number must fit a short to be the same in all three places.
KyrOffsetManifoldAttribute::KyrOffsetManifoldAttribute(int skinNumber)
    : KyrInstancesManifoldAttribute("KyrOffsetManifoldAttribute", static_cast<short>(skinNumber)),
      skinNumber_(skinNumber) {}

// The base starts with instance number 0; the assignment then brings over the inherited part
// through CopyInstancesPart.
KyrOffsetManifoldAttribute::KyrOffsetManifoldAttribute(const KyrOffsetManifoldAttribute& other)
    : KyrInstancesManifoldAttribute("KyrOffsetManifoldAttribute", 0) {
  *this = other;
}

KyrOffsetManifoldAttribute& KyrOffsetManifoldAttribute::operator=(
    const KyrOffsetManifoldAttribute& other) {
  if (this == &other) return *this;
  CopyInstancesPart(other);
  skinNumber_ = other.skinNumber_;
  nullOffset_ = other.nullOffset_;
  offsetValue_ = other.offsetValue_;
  // The list is duplicated, so changing the reserve list of one attribute does not affect the
  // other; an absent list stays absent.
  reserve_ = other.reserve_ ? std::make_unique<KyrListValShort>(*other.reserve_) : nullptr;
  return *this;
}

KyrOffsetManifoldAttribute::~KyrOffsetManifoldAttribute() = default;

void KyrOffsetManifoldAttribute::Stream(KyrOrxStream& stream) const {
  // The version written here, not the stream level, tells UnStream which layout follows: 0 has
  // three extra places after the skin number, 1 has none.
  const short version = stream.GetLevel() >= kOffsetCurrentRecordLevel ? 1 : 0;
  stream.WriteShort(version, "");
  stream.WriteShort(static_cast<short>(skinNumber_), "");
  if (version < 1) {
    // The places of fields older records held.
    stream.WriteShort(0, "");
    stream.WriteDouble(0.0, "");
    stream.WriteShort(0, "");
  }
  KyrWriteOffsetShortList(stream, reserve_.get());
}

void KyrOffsetManifoldAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
  short number = 0;
  stream.ReadShort(number, "");
  skinNumber_ = number;
  if (version < 1) {
    // These reads move the stream on to the short list. Their types and order must match the zeros
    // that Stream writes, and the values are dropped.
    short placeShort = 0;
    double placeDouble = 0.0;
    stream.ReadShort(placeShort, "");
    stream.ReadDouble(placeDouble, "");
    stream.ReadShort(placeShort, "");
  }
  KyrReadOffsetShortList(stream, reserve_);
}

KyrManifoldAttribute* KyrOffsetManifoldAttribute::Clone(KyrCloneManager&) {
  return new KyrOffsetManifoldAttribute(skinNumber_);
}

void KyrOffsetManifoldAttribute::GetReserveList(KyrListValShort& list) const {
  list.RemoveAll();
  if (reserve_) list.Append(*reserve_);
}

void KyrOffsetManifoldAttribute::SetReserveList(const KyrListValShort& list) {
  reserve_ = std::make_unique<KyrListValShort>(list);
}

void KyrOffsetManifoldAttribute::Move3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  if (!manager.IsSimilitude(&ratio))
    KYR_THROW(KyrTopObjInternalError(0x20001, "Move3D", "KyrOffsetManifoldAttribute"));
  // The offset is a length and scales with the model: a value of 5 under a ratio of 2 becomes 10.
  offsetValue_ *= ratio;
}

void KyrOffsetManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 0;
  green = 0;
  blue = 12;
}

long KyrOffsetManifoldAttribute::GenerateParameters(KyrTopData*, KyrCellManifoldGroup*,
                                                    KyrListPtrKyrManifoldParameter&) {
  return kFailure;
}

long KyrOffsetManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                      KyrCellManifoldGroup*,
                                                      KyrCellManifoldsManager*,
                                                      KyrManifoldAttribute*& result) {
  result = new KyrOffsetManifoldAttribute(skinNumber_);
  return 0;
}

void KyrOffsetManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << "Instance number : " << skinNumber_ << "\n";
}

// Neither the offset value, the null flag, the reserve list nor the factory takes part: two skins
// numbered 2 with offsets 1 and 3 are equivalent here.
bool KyrOffsetManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                                KyrGeoFactory*) {
  auto mismatch = [](const char* reason) {
    KyrOrxOutput::GetOut() << "Offset instance mismatch : " << reason << "\n";
    return false;
  };
  auto* skin = const_cast<KyrManifoldAttribute&>(other).GetAsOffsetManifoldAttribute();
  if (!skin) return mismatch("An Offset instance is not valid");
  if (skin->skinNumber_ != skinNumber_) return mismatch("Not the same instance number");
  return true;
}

void KyrOffsetManifoldAttribute::ComputeSpecificTreatment(
    KyrCellManifoldGroup* group, KyrCellManifoldGroupCarrier* carrier,
    KyrListPtrKyrCellManifoldGroup& sonImages) {
  if (!carrier) return;
  KyrListPtrKyrCellManifoldGroup parents;
  // The manager takes a list of parents, so the single carried group is wrapped in one.
  parents.Append(group);
  OffsetManagerOf(carrier)->CreateNewReferencesGroupsAccordingToFollowers(parents, sonImages);
}

void KyrOffsetManifoldAttribute::OrganizeSonImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrCellManifoldGroupCarrier* carrier, KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) {
  if (!carrier) return;
  OffsetManagerOf(carrier)->OrganizeSonImageByGroup(groups, sons, organisedSons);
}

void KyrOffsetManifoldAttribute::GetSpecificNavigators(
    KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
    KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!carrier) return;
  OffsetManagerOf(carrier)->GetCellManifoldSpecificNavigators(liveBody, navigators);
}
