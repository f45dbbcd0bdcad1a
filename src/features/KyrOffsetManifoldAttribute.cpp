/*
 * Describes one skin of an offset by its number, its offset value, a null-offset flag and an
 * optional reserve list that it owns. Copying takes all of these, while the streamed record holds
 * only the number and the reserve list. The record has two layouts, chosen by the stream's level
 * on writing and by the stored version on reading.
 */
#include "KyrOffsetManifoldAttribute.h"

#include "KyrOffsetRecords.h"
#include "KyrOrxStream.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

KyrOffsetManifoldAttribute::KyrOffsetManifoldAttribute(int skinNumber)
    : KyrInstancesManifoldAttribute("KyrOffsetManifoldAttribute", static_cast<short>(skinNumber)),
      skinNumber_(skinNumber) {}

// The instance number 0 given to the base is provisional; the assignment replaces the instances
// part and then the skin's fields.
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
  // The list is duplicated so that each attribute owns its own; a missing list stays missing
  // rather than becoming an empty one.
  reserve_ = other.reserve_ ? std::make_unique<KyrListValShort>(*other.reserve_) : nullptr;
  return *this;
}

KyrOffsetManifoldAttribute::~KyrOffsetManifoldAttribute() = default;

void KyrOffsetManifoldAttribute::Stream(KyrOrxStream& stream) const {
  // A stream below the current record level gets version 0, whose layout has three extra places
  // between the skin number and the reserve list.
  const short version = stream.GetLevel() >= kOffsetCurrentRecordLevel ? 1 : 0;
  stream.WriteShort(version, "");
  // The number is written as a short, so it must lie within -32768 to 32767 to be read back
  // unchanged.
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
    // Version 0 places are read and dropped, only to bring the stream to the reserve list. Their
    // order, short, double, short, must match Stream.
    short placeShort = 0;
    double placeDouble = 0.0;
    stream.ReadShort(placeShort, "");
    stream.ReadDouble(placeDouble, "");
    stream.ReadShort(placeShort, "");
  }
  KyrReadOffsetShortList(stream, reserve_);
}

KyrManifoldAttribute* KyrOffsetManifoldAttribute::Clone(KyrCloneManager&) {
  // Only the skin number is handed over, which also sets the instance number. Offset value,
  // null-offset flag and reserve list start at their defaults, unlike in the copy constructor.
  return new KyrOffsetManifoldAttribute(skinNumber_);
}

void KyrOffsetManifoldAttribute::GetReserveList(KyrListValShort& list) const {
  list.RemoveAll();
  if (reserve_) list.Append(*reserve_);
}

void KyrOffsetManifoldAttribute::SetReserveList(const KyrListValShort& list) {
  reserve_ = std::make_unique<KyrListValShort>(list);
}
