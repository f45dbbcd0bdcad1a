/*
 * Implements two marker attributes whose meaning lies in their type alone, as neither has data of
 * its own to copy, move or save. Both therefore clone to a fresh object and write a single
 * placeholder value to the stream. They differ in identity and in one behaviour: the specification
 * attribute also creates the navigator that handles a group of cell manifolds.
 */
#include "KyrBRepCopyManifoldAttribute.h"

#include "KyrCellManifoldBRepCopyNavigator.h"
#include "KyrOrxStream.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrBRepCopyManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())
KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrBRepCopyManifoldSpecificationAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

// ---- The copy attribute.

KyrBRepCopyManifoldAttribute::KyrBRepCopyManifoldAttribute()
    : KyrManifoldAttribute("KyrBRepCopyManifoldAttribute") {}

// Builds the base from the class name instead of copying it, so nothing is taken over from the
// source.
KyrBRepCopyManifoldAttribute::KyrBRepCopyManifoldAttribute(const KyrBRepCopyManifoldAttribute&)
    : KyrManifoldAttribute("KyrBRepCopyManifoldAttribute") {}

KyrBRepCopyManifoldAttribute& KyrBRepCopyManifoldAttribute::operator=(
    const KyrBRepCopyManifoldAttribute&) {
  // The base's assignment is not called either, so the target keeps its own base state.
  return *this;
}

KyrBRepCopyManifoldAttribute::~KyrBRepCopyManifoldAttribute() = default;

void KyrBRepCopyManifoldAttribute::Stream(KyrOrxStream& stream) const {
  // UnStream reads exactly this one short back. The two must change together, or whatever follows
  // in the stream would be read from the wrong position.
  stream.WriteShort(0, "");
}

void KyrBRepCopyManifoldAttribute::UnStream(KyrOrxStream& stream) {
  short value = 0;
  // The value is dropped; reading it only moves the stream past it.
  stream.ReadShort(value, "");
}

KyrManifoldAttribute* KyrBRepCopyManifoldAttribute::Clone(KyrCloneManager&) {
  // The clone manager is not told of the new object here.
  return new KyrBRepCopyManifoldAttribute;
}

void KyrBRepCopyManifoldAttribute::Move3D(KyrTransfoManager&) {}

void KyrBRepCopyManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 2;
  green = 5;
  blue = 5;
}

bool KyrBRepCopyManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  // A specification attribute fails this cast, so the two kinds never count as the same type,
  // although they share a base and a colour.
  auto* copy = dynamic_cast<KyrBRepCopyManifoldAttribute*>(&other);
  return copy && copy->GetAsBRepCopyManifoldAttribute() != nullptr;
}

// ---- The copy specification attribute.

KyrBRepCopyManifoldSpecificationAttribute::KyrBRepCopyManifoldSpecificationAttribute()
    : KyrManifoldAttribute("KyrBRepCopyManifoldSpecificationAttribute") {}

KyrBRepCopyManifoldSpecificationAttribute::KyrBRepCopyManifoldSpecificationAttribute(
    const KyrBRepCopyManifoldSpecificationAttribute&)
    : KyrManifoldAttribute("KyrBRepCopyManifoldSpecificationAttribute") {}

KyrBRepCopyManifoldSpecificationAttribute& KyrBRepCopyManifoldSpecificationAttribute::operator=(
    const KyrBRepCopyManifoldSpecificationAttribute&) {
  return *this;
}

KyrBRepCopyManifoldSpecificationAttribute::~KyrBRepCopyManifoldSpecificationAttribute() = default;

void KyrBRepCopyManifoldSpecificationAttribute::Stream(KyrOrxStream& stream) const {
  // Same one-short layout as the copy attribute, with the same need to match UnStream.
  stream.WriteShort(0, "");
}

void KyrBRepCopyManifoldSpecificationAttribute::UnStream(KyrOrxStream& stream) {
  short value = 0;
  stream.ReadShort(value, "");
}

KyrManifoldAttribute* KyrBRepCopyManifoldSpecificationAttribute::Clone(KyrCloneManager&) {
  return new KyrBRepCopyManifoldSpecificationAttribute;
}

void KyrBRepCopyManifoldSpecificationAttribute::Move3D(KyrTransfoManager&) {}

void KyrBRepCopyManifoldSpecificationAttribute::GetColor(int& red, int& green, int& blue) {
  red = 2;
  green = 5;
  blue = 5;
}

bool KyrBRepCopyManifoldSpecificationAttribute::HaveSameType(KyrManifoldAttribute& other) {
  auto* specification = dynamic_cast<KyrBRepCopyManifoldSpecificationAttribute*>(&other);
  // Both the cast and the object's own accessor must give a result.
  return specification && specification->GetAsBRepCopyManifoldSpecificationAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrBRepCopyManifoldSpecificationAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  // Only the body and the group reach the navigator; the topological data is ignored.
  return KyrCreateCellManifoldBRepCopyNavigator(liveBody, group);
}
