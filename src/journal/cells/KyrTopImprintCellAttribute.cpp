/*
 * Registers the imprint cell attribute under its own identifier and gives access to the object
 * that a container shares. Securing fills the definition, and creation later goes through the
 * function stored in it, so an attribute can be made for a container only after securing.
 */
#include "KyrTopImprintCellAttribute.h"

#include "KyrOrxAttrId.h"
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxImprintAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamAttribute.h"

KYR_DEFINE_POOL(KyrTopImprintCellAttribute, kyrorxPoolTEMP, 1)

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built on first use, so a securing call made during another file's static initialisation finds
  // it ready.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Zero means not yet secured. It is set before any dynamic initialiser runs, so the securing at
// load cannot be undone by it.
short gMarker = 0;
}  // namespace

KyrTopImprintCellAttribute::KyrTopImprintCellAttribute()
    : KyrOrxImprintAttribute("KyrTopImprintCellAttribute") {}

KyrTopImprintCellAttribute::~KyrTopImprintCellAttribute() = default;

short KyrTopImprintCellAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent comes first because its identifier is passed as the parent of this one.
  gMarker = KyrOrxImprintAttribute::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrTopImprintCellAttribute", "NoAppDef", &KyrOrxImprintAttribute::GetId(), 1,
                  &KyrTopImprintCellAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrTopImprintCellAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrTopImprintCellAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrTopImprintCellAttribute::CreateAttribute() {
  return new KyrTopImprintCellAttribute;
}

KyrTopImprintCellAttribute* KyrTopImprintCellAttribute::CreateKyrTopImprintCellAttribute(
    KyrOrxAttributeContainer* container) {
  if (!container) return nullptr;
  const KyrOrxAttributeDef* definition = GetId().GetDefinition();
  KyrOrxAttribute* made = definition && definition->creation ? definition->creation() : nullptr;
  auto* attribute = dynamic_cast<KyrTopImprintCellAttribute*>(made);
  if (!attribute) {
    // An object of another class has been handed to no container yet, so it is released here.
    if (made) made->Release();
    return nullptr;
  }
  container->AddSharedAttribute(attribute);
  return attribute;
}

KyrTopImprintCellAttribute* KyrTopImprintCellAttribute::GetShared(
    const KyrOrxAttributeContainer* container) {
  if (!container) return nullptr;
  // An object found under the identifier but of another class counts as none.
  return dynamic_cast<KyrTopImprintCellAttribute*>(container->FindSharedAttribute(GetId()));
}

KyrTopImprintCellAttribute* KyrTopImprintCellAttribute::GetOn(const KyrOrxObject* object) {
  return dynamic_cast<KyrTopImprintCellAttribute*>(KyrOrxStreamAttribute::FindOn(object, GetId()));
}

namespace {
// Initialising this constant runs the securing, without any explicit call.
[[maybe_unused]] const short gSecuredAtLoad = KyrTopImprintCellAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
