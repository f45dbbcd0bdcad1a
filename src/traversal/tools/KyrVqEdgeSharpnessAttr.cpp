/*
 * Registers the attribute class with the platform and finds or adds its instances on an edge's
 * implementation object. Securing passes the file-level marker, identifier and definition to
 * SecureInitUnderRoot, and the static accessors then read them.
 */
#include "KyrVqEdgeSharpnessAttr.h"

#include "KyrEdge.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttributeOnCell.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Created on first use, so another static initialiser may secure the class before this unit's
  // own variables are initialised.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

KyrOrxObject* ImplOf(const KyrEdge* edge) { return edge ? edge->GetImpl(1) : nullptr; }
}  // namespace

KyrVqEdgeSharpnessAttr::KyrVqEdgeSharpnessAttr() : KyrOrxAttribute("KyrVqEdgeSharpnessAttr") {}

KyrVqEdgeSharpnessAttr::~KyrVqEdgeSharpnessAttr() = default;

short KyrVqEdgeSharpnessAttr::KyrOrxAttrIdSecureInit() {
  return KyrOrxAttributeOnCell::SecureInitUnderRoot(gMarker, Id(), "KyrVqEdgeSharpnessAttr",
                                                    &KyrVqEdgeSharpnessAttr::CreateAttribute,
                                                    gDefinition);
}

const KyrOrxAttrId& KyrVqEdgeSharpnessAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrVqEdgeSharpnessAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrVqEdgeSharpnessAttr::CreateAttribute() { return new KyrVqEdgeSharpnessAttr(); }

const KyrOrxAttrId& KyrVqEdgeSharpnessAttr::GetOrxAttrId() const { return GetId(); }

const KyrOrxAttributeDef* KyrVqEdgeSharpnessAttr::GetAttributeDefinition() const {
  return GetAttributeDef();
}

KyrVqEdgeSharpnessAttr* KyrVqEdgeSharpnessAttr::GetOn(const KyrEdge* edge) {
  return KyrOrxAttributeOnCell::Find<KyrVqEdgeSharpnessAttr>(ImplOf(edge));
}

KyrVqEdgeSharpnessAttr* KyrVqEdgeSharpnessAttr::PutOn(KyrEdge* edge) {
  KyrOrxObject* impl = ImplOf(edge);
  // Tested before the attribute is created, so a failed call allocates nothing.
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return KyrOrxAttributeOnCell::Add(impl, new KyrVqEdgeSharpnessAttr());
}

namespace {
// The variable exists for its initialiser, which secures the identifier during static
// initialisation. gMarker and gDefinition have constant initial values, so they are ready before
// it runs.
[[maybe_unused]] const short gSecuredAtLoad = KyrVqEdgeSharpnessAttr::KyrOrxAttrIdSecureInit();
}  // namespace
