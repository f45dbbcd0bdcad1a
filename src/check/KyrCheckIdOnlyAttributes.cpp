#include "KyrCheckIdOnlyAttributes.h"

#include "KyrOrxStreamAttribute.h"
#include "KyrVqIdOnlyAttributeRow.h"

namespace {

// An attribute of the class KyrEdgeCheckAttribute, as its creation function makes it for the
// stream reader: it carries no data of its own, so its record holds nothing beyond the base's.
class KyrEdgeCheckAttributeObject final : public KyrOrxStreamAttribute {
 public:
  KyrEdgeCheckAttributeObject() : KyrOrxStreamAttribute("KyrEdgeCheckAttribute") {}
  const KyrOrxAttrId& GetOrxAttrId() const override { return KyrEdgeCheckAttribute::GetId(); }
};

}  // namespace

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrEdgeCheckAttribute, "Topology", "KyrOrxStreamAttribute") {
  return new KyrEdgeCheckAttributeObject;
}
