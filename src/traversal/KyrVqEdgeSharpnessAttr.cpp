/*
 * Attaches a sharpness attribute to the implementation object behind an edge and finds it again by
 * walking that object's attribute chain. The attribute class is registered once under its
 * identifier, started at load time by the constant at the end, and further calls to the
 * registration just return the marker.
 */
#include "KyrVqEdgeSharpnessAttr.h"

#include "KyrEdge.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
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
  if (gMarker != 0) return gMarker;
  // Set before SecureInit runs, so a call that comes back here during registration returns at once
  // instead of registering twice.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrVqEdgeSharpnessAttr", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrVqEdgeSharpnessAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrVqEdgeSharpnessAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrVqEdgeSharpnessAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrVqEdgeSharpnessAttr::CreateAttribute() { return new KyrVqEdgeSharpnessAttr(); }

const KyrOrxAttrId& KyrVqEdgeSharpnessAttr::GetOrxAttrId() const { return GetId(); }

const KyrOrxAttributeDef* KyrVqEdgeSharpnessAttr::GetAttributeDefinition() const {
  return GetAttributeDef();
}

KyrVqEdgeSharpnessAttr* KyrVqEdgeSharpnessAttr::GetOn(const KyrEdge* edge) {
  const KyrOrxObject* impl = ImplOf(edge);
  if (!impl) return nullptr;
  for (KyrOrxAttribute* a = impl->GetFirstAttribute(); a; a = a->GetNext()) {
    // With several attributes of this type in the chain, the first one met wins.
    if (auto* attr = dynamic_cast<KyrVqEdgeSharpnessAttr*>(a)) return attr;
  }
  return nullptr;
}

// Adds a new attribute on each call without looking for one already present. An edge without an
// implementation object gets a null report and a null answer.
KyrVqEdgeSharpnessAttr* KyrVqEdgeSharpnessAttr::PutOn(KyrEdge* edge) {
  KyrOrxObject* impl = ImplOf(edge);
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* attr = new KyrVqEdgeSharpnessAttr();
  impl->AddAttribute(attr);
  attr->Release();  // the edge's chain now holds the only reference
  return attr;
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrVqEdgeSharpnessAttr::KyrOrxAttrIdSecureInit();
}  // namespace
