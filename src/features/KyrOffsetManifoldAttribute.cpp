#include "KyrOffsetManifoldAttribute.h"

#include "KyrNotYetBuilt.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

KyrOffsetManifoldAttribute::KyrOffsetManifoldAttribute(int skinNumber)
    : KyrInstancesManifoldAttribute("KyrOffsetManifoldAttribute", static_cast<short>(skinNumber)),
      skinNumber_(skinNumber) {}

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
  reserve_ = other.reserve_ ? std::make_unique<KyrListValShort>(*other.reserve_) : nullptr;
  return *this;
}

KyrOffsetManifoldAttribute::~KyrOffsetManifoldAttribute() = default;

void KyrOffsetManifoldAttribute::Stream(KyrOrxStream&) const {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldAttribute::Stream");
}

void KyrOffsetManifoldAttribute::UnStream(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldAttribute::UnStream");
}

KyrManifoldAttribute* KyrOffsetManifoldAttribute::Clone(KyrCloneManager&) {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldAttribute::Clone");
}

void KyrOffsetManifoldAttribute::GetReserveList(KyrListValShort& list) const {
  list.RemoveAll();
  if (reserve_) list.Append(*reserve_);
}

void KyrOffsetManifoldAttribute::SetReserveList(const KyrListValShort& list) {
  reserve_ = std::make_unique<KyrListValShort>(list);
}
