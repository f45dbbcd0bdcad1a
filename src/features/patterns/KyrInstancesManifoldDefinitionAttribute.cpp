/*
 * Keeps a number of instances on a group and carries it through streaming, cloning and dumping.
 * Stream and UnStream must keep the same order, version first and then number.
 */
#include "KyrInstancesManifoldDefinitionAttribute.h"

#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrInstancesManifoldSpecificationAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

KyrInstancesManifoldSpecificationAttribute::KyrInstancesManifoldSpecificationAttribute(short number)
    : KyrInstancesManifoldSpecificationAttribute("KyrInstancesManifoldSpecificationAttribute",
                                                 number) {}

// The public constructor delegates here, and a derived attribute calls it to give the base its own
// name.
KyrInstancesManifoldSpecificationAttribute::KyrInstancesManifoldSpecificationAttribute(
    std::string name, short number)
    : KyrManifoldGroupAttribute(std::move(name)), numberOfInstances_(number) {}

KyrInstancesManifoldSpecificationAttribute::~KyrInstancesManifoldSpecificationAttribute() {
  numberOfInstances_ = 0;
}

void KyrInstancesManifoldSpecificationAttribute::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(1, "");
  stream.WriteShort(numberOfInstances_, "");
}

void KyrInstancesManifoldSpecificationAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
  stream.ReadShort(numberOfInstances_, "");
}

// The manager is not consulted: this class adds a plain number, with no link to an object that
// would need an image. The number goes through the constructor, so the new attribute is complete
// at once.
KyrManifoldAttribute* KyrInstancesManifoldSpecificationAttribute::Clone(KyrCloneManager&) {
  return new KyrInstancesManifoldSpecificationAttribute(numberOfInstances_);
}

void KyrInstancesManifoldSpecificationAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 3;
  blue = 15;
}

void KyrInstancesManifoldSpecificationAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << " _NbInstances:" << numberOfInstances_ << ", "
      << "\n";
}
