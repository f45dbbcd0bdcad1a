/*
 * Implements a group attribute that adds no state of its own, so a clone is simply a new object,
 * and the behaviour it adds is a fixed colour and a line end after the inherited dump.
 */
#include "KyrInstancesReferenceManifoldAttribute.h"

#include "KyrOrxOutput.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrInstancesReferenceManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

KyrInstancesReferenceManifoldAttribute::KyrInstancesReferenceManifoldAttribute()
    : KyrInstancesReferenceManifoldAttribute("KyrInstancesReferenceManifoldAttribute") {}

KyrInstancesReferenceManifoldAttribute::KyrInstancesReferenceManifoldAttribute(std::string name)
    : KyrManifoldGroupAttribute(std::move(name)) {}

KyrInstancesReferenceManifoldAttribute::~KyrInstancesReferenceManifoldAttribute() = default;

KyrManifoldAttribute* KyrInstancesReferenceManifoldAttribute::Clone(KyrCloneManager&) {
  // The clone manager has no part here: this class adds no field whose cells would need mapping to
  // their copies.
  return new KyrInstancesReferenceManifoldAttribute;
}

void KyrInstancesReferenceManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 3;
  blue = 15;
}

void KyrInstancesReferenceManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldGroupAttribute::Dump(out);
  out << "\n";
}
