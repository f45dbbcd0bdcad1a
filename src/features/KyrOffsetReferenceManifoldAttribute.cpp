/*
 * Holds the references of an offset group together with the offset data, and carries them through
 * copying, cloning and streaming. Stream and UnStream must agree field by field: links, version,
 * short list, then the null flag and value. The version number inside the record decides how much
 * follows, which keeps older layouts readable. Lists here count from 1.
 */
#include "KyrOffsetReferenceManifoldAttribute.h"

#include <cstdint>

#include "KyrError.h"
#include "KyrFeatureImages.h"
#include "KyrOffsetRecords.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetReferenceManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrOffsetReferenceManifoldAttribute";

using KyrFeatureImages::AsCellManifold;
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
  // Without this test RemoveAll would empty the very list the loop is about to read.
  if (this == &other) return *this;
  references_.RemoveAll();
  for (KyrCellManifold* reference : other.references_) references_.Append(reference);
  nullOffset_ = other.nullOffset_;
  offsetValue_ = other.offsetValue_;
  active_ = other.active_;
  // A new list is made so that the two attributes never share one; a source without a list clears
  // the one held here.
  reserve_ = other.reserve_ ? std::make_unique<KyrListValShort>(*other.reserve_) : nullptr;
  return *this;
}

KyrOffsetReferenceManifoldAttribute::~KyrOffsetReferenceManifoldAttribute() = default;

void KyrOffsetReferenceManifoldAttribute::Stream(KyrOrxStream& stream) const {
  // The links come first, so that they are in place when the record is read: their count,
  // then their tags.
  stream.WriteLong(references_.Size(), "");
  for (int i = 1; i <= references_.Size(); ++i)
    stream.WriteULong(KyrFeatureImages::TagOf(references_[i]), "");
  // Streams below the current level get version 1, which ends after the short list and so carries
  // neither the null flag nor the value.
  const short version = stream.GetLevel() >= kOffsetCurrentRecordLevel ? 2 : 1;
  stream.WriteShort(version, "");
  KyrWriteOffsetShortList(stream, reserve_.get());
  if (version >= 2) {
    stream.WriteBoolean(nullOffset_, "");
    stream.WriteDouble(offsetValue_, "");
  }
}

void KyrOffsetReferenceManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrListPtrKyrIOrxObject links = KyrFeatureImages::UnStreamLinks(stream);
  short version = 0;
  stream.ReadShort(version, "");
  if (version == 0) {
    // The oldest records held a list of doubles no longer used.
    bool present = false;
    stream.ReadBoolean(present, "");
    if (present) {
      uint32_t values = 0;
      stream.ReadULong(values, "");
      // Each value is read and dropped to bring the stream past the old list: a count of 3
      // consumes three doubles.
      for (uint32_t i = 0; i < values; ++i) {
        double skipped = 0.0;
        stream.ReadDouble(skipped, "");
      }
    }
  } else {
    KyrReadOffsetShortList(stream, reserve_);
    // For version 1 both fields keep the values they had, which are false and 0.0 in a
    // default-built attribute.
    if (version >= 2) {
      stream.ReadBoolean(nullOffset_, "");
      stream.ReadDouble(offsetValue_, "");
    }
  }
  references_.RemoveAll();
  // Links that are not cell manifolds are left out, so the list can end up shorter than the count
  // in the record.
  for (int i = 1; i <= links.Size(); ++i)
    if (KyrCellManifold* manifold = AsCellManifold(links[i])) references_.Append(manifold);
}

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

KyrCellManifold* KyrOffsetReferenceManifoldAttribute::GetReferenceCellManifold() const {
  // Zero and several references are both refused; after this test index 1 is the sole entry.
  if (references_.Size() != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return references_[1];
}

void KyrOffsetReferenceManifoldAttribute::GetReserveList(KyrListValShort& list) const {
  list.RemoveAll();
  if (reserve_) list.Append(*reserve_);
}

// An empty list still leaves reserve_ non-null, so Stream then passes on a list and not null,
// while GetReserveList answers empty in both cases.
void KyrOffsetReferenceManifoldAttribute::SetReserveList(const KyrListValShort& list) {
  reserve_ = std::make_unique<KyrListValShort>(list);
}
