/*
 * Keeps a single value, the lateral faces type, and hands it on unchanged to clones, images and
 * the record. This class refers to no cell, so neither the clone manager nor the carried groups
 * take part in making a copy.
 */
#include "KyrOffsetLateralFacesManifoldAttribute.h"

#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetLateralFacesManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

KyrOffsetLateralFacesManifoldAttribute::KyrOffsetLateralFacesManifoldAttribute(int type)
    : KyrManifoldAttribute("KyrOffsetLateralFacesManifoldAttribute"),
      type_(static_cast<LateralFacesType>(type)) {}

// The base is built anew from the name, not copied from the other attribute; only the type is
// taken over.
KyrOffsetLateralFacesManifoldAttribute::KyrOffsetLateralFacesManifoldAttribute(
    const KyrOffsetLateralFacesManifoldAttribute& other)
    : KyrManifoldAttribute("KyrOffsetLateralFacesManifoldAttribute"), type_(other.type_) {}

// Assigns the type alone and leaves the base part of this object as it is.
KyrOffsetLateralFacesManifoldAttribute& KyrOffsetLateralFacesManifoldAttribute::operator=(
    const KyrOffsetLateralFacesManifoldAttribute& other) {
  type_ = other.type_;
  return *this;
}

KyrOffsetLateralFacesManifoldAttribute::~KyrOffsetLateralFacesManifoldAttribute() = default;

void KyrOffsetLateralFacesManifoldAttribute::Stream(KyrOrxStream& stream) const {
  // The leading 1 is the record version, which UnStream checks before it reads the type.
  stream.WriteShort(1, "");
  stream.WriteShort(static_cast<short>(type_), "");
}

void KyrOffsetLateralFacesManifoldAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "version");
  // Thrown before the type is read, so type_ keeps its former value when the version is not 1.
  if (version != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  short type = 0;
  stream.ReadShort(type, "");
  type_ = static_cast<LateralFacesType>(type);
}

KyrManifoldAttribute* KyrOffsetLateralFacesManifoldAttribute::Clone(KyrCloneManager&) {
  return new KyrOffsetLateralFacesManifoldAttribute(type_);
}

void KyrOffsetLateralFacesManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 3;
  green = 3;
  blue = 3;
}

long KyrOffsetLateralFacesManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                                  KyrCellManifoldGroup*,
                                                                  KyrCellManifoldsManager*,
                                                                  KyrManifoldAttribute*& result) {
  // The image depends on the type alone, so the call needs no group or manager and returns 0.
  result = new KyrOffsetLateralFacesManifoldAttribute(type_);
  return 0;
}

void KyrOffsetLateralFacesManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << " _LateralFacesType =" << static_cast<int>(type_) << ", "
      << "\n";
}

// Compares the kind of attribute and not type_: two attributes with different lateral faces types
// still have the same type here.
bool KyrOffsetLateralFacesManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsOffsetLateralFacesManifoldAttribute() != nullptr;
}
