/*
 * Keeps an instance's number and carries it through the record, the copy and the dump; Stream and
 * UnStream must keep the same order of fields.
 */
#include "KyrInstancesManifoldAttribute.h"

#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrInstancesManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

KyrInstancesManifoldAttribute::KyrInstancesManifoldAttribute(short number)
    : KyrInstancesManifoldAttribute("KyrInstancesManifoldAttribute", number) {}

KyrInstancesManifoldAttribute::KyrInstancesManifoldAttribute(std::string name, short number)
    : KyrManifoldGroupAttribute(std::move(name)), number_(number) {}

KyrInstancesManifoldAttribute::~KyrInstancesManifoldAttribute() = default;

void KyrInstancesManifoldAttribute::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(1, "");
  // Number 3 gives the shorts 1 and 3, with no base-class record before them.
  stream.WriteShort(number_, "");
}

void KyrInstancesManifoldAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  // The value is dropped, but the read must stay: it moves the stream on to the number.
  stream.ReadShort(version, "");
  stream.ReadShort(number_, "");
}

KyrManifoldAttribute* KyrInstancesManifoldAttribute::Clone(KyrCloneManager&) {
  // A derived class must override this, or its copy is a plain instance attribute without the
  // derived fields.
  return new KyrInstancesManifoldAttribute(number_);
}

void KyrInstancesManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 8;
  blue = 15;
}

void KyrInstancesManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldGroupAttribute::Dump(out);
  out << " InstanceNumber:" << number_ << ", "
      << "\n";
}
