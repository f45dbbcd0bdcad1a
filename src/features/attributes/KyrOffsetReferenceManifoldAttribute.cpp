/*
 * Ties a group to the reference cell manifolds it is offset from, with the offset value and a null
 * flag, and keeps these up to date as the model is streamed, cloned, transformed or carried. The
 * references are plain pointers to objects owned elsewhere, so streaming writes their tags and
 * cloning maps them through the clone manager. When a group is carried, the path runs from the
 * cell manifolds manager to its carrier and on to the offset manager, which supplies the renewed
 * references and value. The offset value is also what the group exposes as a parameter and what a
 * comparison of two bodies checks.
 */
#include "KyrOffsetReferenceManifoldAttribute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrError.h"
#include "KyrFeatureImages.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOffsetRecords.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldValue.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetReferenceManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrOffsetReferenceManifoldAttribute";

using KyrFeatureImages::AsCellManifold;

// The line is a parameter so that the error reports the place of the failed test and not this
// helper. Being noreturn, it lets the code after a test rely on the pointer tested.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The carrier must not be null. The result is never null, since a carrier without an offset
// manager ends in the error.
KyrCellManifoldSpecificGroupCarrierManager* OffsetManagerOf(KyrCellManifoldGroupCarrier* carrier) {
  KyrCellManifoldSpecificGroupCarrierManager* manager = carrier->CreateOffsetGroupCarrierManager();
  if (!manager) Invalid(__LINE__);
  return manager;
}

// Gives null both for a null object and for one without implementation, so a caller needs a single
// test.
KyrGeoFactory* FactoryOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetFactory() : nullptr;
}
}  // namespace

KyrOffsetReferenceManifoldAttribute::KyrOffsetReferenceManifoldAttribute(
    const KyrListPtrKyrCellManifold& references, bool nullOffset, double value)
    : KyrInstancesReferenceManifoldAttribute(kName),
      references_(references),
      nullOffset_(nullOffset),
      offsetValue_(value) {}

KyrOffsetReferenceManifoldAttribute::KyrOffsetReferenceManifoldAttribute()
    : KyrInstancesReferenceManifoldAttribute(kName) {}

KyrOffsetReferenceManifoldAttribute::KyrOffsetReferenceManifoldAttribute(
    const KyrOffsetReferenceManifoldAttribute& other)
    : KyrInstancesReferenceManifoldAttribute(kName) {
  *this = other;
}

KyrOffsetReferenceManifoldAttribute& KyrOffsetReferenceManifoldAttribute::operator=(
    const KyrOffsetReferenceManifoldAttribute& other) {
  // This test is needed for correctness: on a self-assignment the RemoveAll below would empty the
  // very list that is about to be read.
  if (this == &other) return *this;
  references_.RemoveAll();
  for (KyrCellManifold* reference : other.references_) references_.Append(reference);
  nullOffset_ = other.nullOffset_;
  offsetValue_ = other.offsetValue_;
  active_ = other.active_;
  reserve_ = other.reserve_ ? std::make_unique<KyrListValShort>(*other.reserve_) : nullptr;
  return *this;
}

KyrOffsetReferenceManifoldAttribute::~KyrOffsetReferenceManifoldAttribute() = default;

void KyrOffsetReferenceManifoldAttribute::Stream(KyrOrxStream& stream) const {
  // The links come first, so that they are in place when the record is read: their count,
  // then their tags.
  stream.WriteLong(references_.Size(), "");
  // These lists count from 1, so the last valid index is Size() itself.
  for (int i = 1; i <= references_.Size(); ++i)
    stream.WriteULong(KyrFeatureImages::TagOf(references_[i]), "");
  // Version 2 adds the null flag and the offset value at the end of the record. A stream below the
  // current level gets version 1, which stops after the short list and so does not carry them.
  const short version = stream.GetLevel() >= kOffsetCurrentRecordLevel ? 2 : 1;
  stream.WriteShort(version, "");
  KyrWriteOffsetShortList(stream, reserve_.get());
  if (version >= 2) {
    stream.WriteBoolean(nullOffset_, "");
    stream.WriteDouble(offsetValue_, "");
  }
}

// The reading order mirrors Stream: the links must be taken off the stream before the version,
// although they are stored in references_ only at the end.
void KyrOffsetReferenceManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrListPtrKyrIOrxObject links = KyrFeatureImages::UnStreamLinks(stream);
  short version = 0;
  stream.ReadShort(version, "");
  if (version == 0) {
    // The oldest records held a list of doubles no longer used.
    bool present = false;
    // A presence flag comes first, then a count, then that many doubles. A count of 3 means three
    // reads, which must be made to leave the stream at the end of the record.
    stream.ReadBoolean(present, "");
    if (present) {
      uint32_t values = 0;
      stream.ReadULong(values, "");
      for (uint32_t i = 0; i < values; ++i) {
        double skipped = 0.0;
        stream.ReadDouble(skipped, "");
      }
    }
  } else {
    KyrReadOffsetShortList(stream, reserve_);
    // For a version 1 record both fields keep the values they had, which are false and 0.0 on an
    // attribute just made by the default constructor.
    if (version >= 2) {
      stream.ReadBoolean(nullOffset_, "");
      stream.ReadDouble(offsetValue_, "");
    }
  }
  // Old references are dropped first, so reading into a used attribute does not mix two sets. A
  // link that is not a cell manifold is skipped, so the list can be shorter than the count in the
  // record; the order of the others is kept.
  references_.RemoveAll();
  for (int i = 1; i <= links.Size(); ++i)
    if (KyrCellManifold* manifold = AsCellManifold(links[i])) references_.Append(manifold);
}

// The references are mapped to their clones by the manager, so the new attribute does not point
// back into the source model. It is built with the public constructor and therefore starts not
// active and without a reserve list.
KyrManifoldAttribute* KyrOffsetReferenceManifoldAttribute::Clone(KyrCloneManager& manager) {
  return new KyrOffsetReferenceManifoldAttribute(
      KyrFeatureImages::CloneCellManifolds(manager, references_), nullOffset_, offsetValue_);
}

long KyrOffsetReferenceManifoldAttribute::GetReferenceCellManifolds(
    KyrListPtrKyrCellManifold& references) const {
  references.RemoveAll();
  references.Append(references_);
  return 0;
}

// Suitable only where a single reference is expected; a caller that may meet none or several has
// to use GetReferenceCellManifolds.
KyrCellManifold* KyrOffsetReferenceManifoldAttribute::GetReferenceCellManifold() const {
  if (references_.Size() != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return references_[1];
}

void KyrOffsetReferenceManifoldAttribute::GetReserveList(KyrListValShort& list) const {
  list.RemoveAll();
  if (reserve_) list.Append(*reserve_);
}

void KyrOffsetReferenceManifoldAttribute::SetReserveList(const KyrListValShort& list) {
  reserve_ = std::make_unique<KyrListValShort>(list);
}

void KyrOffsetReferenceManifoldAttribute::Move3D(KyrTransfoManager& manager) {
  double ratio = 1.0;
  if (!manager.IsSimilitude(&ratio))
    KYR_THROW(KyrTopObjInternalError(0x20001, "Move3D", "KyrOffsetReferenceManifoldAttribute"));
  offsetValue_ *= ratio;
}

void KyrOffsetReferenceManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 0;
  green = 0;
  blue = 5;
}

long KyrOffsetReferenceManifoldAttribute::GenerateParameters(
    KyrTopData*, KyrCellManifoldGroup* group, KyrListPtrKyrManifoldParameter& parameters) {
  // Both conditions are checked before the parameter is created, so a failure leaves the list as
  // it was.
  if (!group || !FactoryOf(group)) Invalid(__LINE__);
  auto* value = new KyrManifoldValue(group, 28, offsetValue_, 1, false, true);
  parameters.Append(value);
  return 0;
}

long KyrOffsetReferenceManifoldAttribute::CreateImageAttribute(
    KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifoldGroup* group,
    KyrCellManifoldsManager* manager, KyrManifoldAttribute*& result) {
  // Each step of this path may give null. That is not an error: without a carrier the references,
  // value and null flag pass to the image unchanged.
  KyrCellManifoldsManagerImpl* impl = manager ? manager->GetCMManagerImpl() : nullptr;
  KyrCellManifoldGroupCarrier* carrier = impl ? impl->GetCellManifoldGroupCarrier() : nullptr;
  KyrListPtrKyrCellManifold renewed;
  double value = offsetValue_;
  bool nullOffset = nullOffset_;
  if (carrier) {
    KyrCellManifoldOffsetGroupCarrierManager* offsets =
        OffsetManagerOf(carrier)->GetAsCellManifoldOffsetGroupCarrierManager();
    // The carrier's manager must also be the offset kind, because the two calls that renew the
    // references and the value belong to that type.
    if (!offsets) Invalid(__LINE__);
    for (KyrCellManifold* reference : references_) {
      KyrCellManifold* image =
          reference ? offsets->GetNewReferenceCellManifold(parents, reference, group) : nullptr;
      // One entry is appended for each reference, null ones included, so positions are kept. With
      // references A and B where only B has a new manifold B2, the image gets A, B2.
      renewed.Append(image ? image : reference);
    }
    offsets->GetNewOffsetValue(parents, group, value, nullOffset);
  } else {
    renewed.Append(references_);
  }
  result = new KyrOffsetReferenceManifoldAttribute(renewed, nullOffset, value);
  return 0;
}

void KyrOffsetReferenceManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << "          ReferenceCellManifolds : ";
  // A null reference is shown as 0, so the printed tags still line up with the positions in the
  // list.
  for (KyrCellManifold* reference : references_) {
    if (reference)
      out << KyrFeatureImages::TagOf(reference) << " ";
    else
      out << "0 ";
  }
  out << "offsetValue : " << offsetValue_ << "\n";
}

// The reference manifolds, the active flag and the reserve list are not compared. Without a
// factory there is no tolerance, and the offset values are not compared either; the null flags
// still are.
bool KyrOffsetReferenceManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                                         KyrGeoFactory* factory) {
  auto mismatch = [](const char* reason) {
    KyrOrxOutput::GetOut() << "Offset CM mismatch : " << reason << "\n";
    return false;
  };
  auto* reference = const_cast<KyrManifoldAttribute&>(other).GetAsOffsetReferenceManifoldAttribute();
  if (!reference) return mismatch("An Offset CM is not valid");
  if (factory) {
    // A relative part for large offsets and the factory's own part for small ones.
    const double a = offsetValue_;
    const double b = reference->offsetValue_;
    // The larger magnitude sets the relative part. Were the default epsilon 1e-6, offsets 1000 and
    // 1000.0005 would differ by 0.0005 against a tolerance of just over 0.001 and match. Near zero
    // the relative part vanishes and the factory's part decides. Signs count: 2 and -2 differ by
    // 4.
    const double tolerance =
        std::max(std::fabs(a), std::fabs(b)) * KyrGetDefaultTolerance().GetEpsgForRelativeTest() +
        factory->GetTolerance().GetEpsgForRelativeTest();
    if (std::fabs(a - b) > tolerance) return mismatch("Not the same offset value");
  }
  if (reference->nullOffset_ != nullOffset_) return mismatch("Not the same NullOffset value");
  return true;
}

// The lists are appended to, not emptied. Names and integers are optional; when given, they get
// one entry per link in the same order, so the entries stay parallel. Numbering starts at 1, as in
// "OffsetRefAttributeLink 1".
void KyrOffsetReferenceManifoldAttribute::GetLinksOrx(KyrListPtrKyrIOrxObject& links,
                                                      KyrRawCollint* integers,
                                                      KyrListValKyrString* names) const {
  for (int i = 1; i <= references_.Size(); ++i) {
    links.Append(references_[i]);
    if (names) names->Append(KyrString(("OffsetRefAttributeLink " + std::to_string(i)).c_str()));
    if (integers) integers->Append(2);
  }
}

void KyrOffsetReferenceManifoldAttribute::GetSpecificNavigators(
    KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
    KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!carrier) return;
  OffsetManagerOf(carrier)->GetCellManifoldSpecificNavigators(liveBody, navigators);
}
