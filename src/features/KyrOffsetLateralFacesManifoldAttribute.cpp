/*
 * Carries one value, the kind of an offset's lateral faces, as a manifold attribute registered
 * directly under the root id. Construction, copy and assignment deal with that value alone.
 */
#include "KyrOffsetLateralFacesManifoldAttribute.h"

#include "KyrNotYetBuilt.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetLateralFacesManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

KyrOffsetLateralFacesManifoldAttribute::KyrOffsetLateralFacesManifoldAttribute(int type)
    : KyrManifoldAttribute("KyrOffsetLateralFacesManifoldAttribute"), type_(type) {}

// The base is built anew from the name instead of being copied from the other attribute, so only
// the kind passes from one to the other. A new field must be added both here and in operator=.
KyrOffsetLateralFacesManifoldAttribute::KyrOffsetLateralFacesManifoldAttribute(
    const KyrOffsetLateralFacesManifoldAttribute& other)
    : KyrManifoldAttribute("KyrOffsetLateralFacesManifoldAttribute"), type_(other.type_) {}

KyrOffsetLateralFacesManifoldAttribute& KyrOffsetLateralFacesManifoldAttribute::operator=(
    const KyrOffsetLateralFacesManifoldAttribute& other) {
  // The base part of this attribute is left as it is. Assigning an object to itself is harmless,
  // as a single plain value is copied.
  type_ = other.type_;
  return *this;
}

KyrOffsetLateralFacesManifoldAttribute::~KyrOffsetLateralFacesManifoldAttribute() = default;

void KyrOffsetLateralFacesManifoldAttribute::Stream(KyrOrxStream&) const {
  KYR_NOT_YET_BUILT("KyrOffsetLateralFacesManifoldAttribute::Stream");
}

void KyrOffsetLateralFacesManifoldAttribute::UnStream(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrOffsetLateralFacesManifoldAttribute::UnStream");
}

KyrManifoldAttribute* KyrOffsetLateralFacesManifoldAttribute::Clone(KyrCloneManager&) {
  KYR_NOT_YET_BUILT("KyrOffsetLateralFacesManifoldAttribute::Clone");
}
