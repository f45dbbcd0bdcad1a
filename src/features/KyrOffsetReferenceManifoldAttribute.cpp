#include "KyrOffsetReferenceManifoldAttribute.h"

#include "KyrNotYetBuilt.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetReferenceManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrOffsetReferenceManifoldAttribute";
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

void KyrOffsetReferenceManifoldAttribute::Stream(KyrOrxStream&) const {
  KYR_NOT_YET_BUILT("KyrOffsetReferenceManifoldAttribute::Stream");
}

void KyrOffsetReferenceManifoldAttribute::UnStream(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrOffsetReferenceManifoldAttribute::UnStream");
}

KyrManifoldAttribute* KyrOffsetReferenceManifoldAttribute::Clone(KyrCloneManager&) {
  KYR_NOT_YET_BUILT("KyrOffsetReferenceManifoldAttribute::Clone");
}

long KyrOffsetReferenceManifoldAttribute::GetReferenceCellManifolds(
    KyrListPtrKyrCellManifold& references) const {
  references.RemoveAll();
  references.Append(references_);
  return 0;
}

void KyrOffsetReferenceManifoldAttribute::GetReserveList(KyrListValShort& list) const {
  list.RemoveAll();
  if (reserve_) list.Append(*reserve_);
}

void KyrOffsetReferenceManifoldAttribute::SetReserveList(const KyrListValShort& list) {
  reserve_ = std::make_unique<KyrListValShort>(list);
}
