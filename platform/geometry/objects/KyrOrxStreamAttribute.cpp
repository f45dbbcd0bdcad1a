/*
 * Supplies the neutral defaults of streamed attributes and their look-up by class. FindOn walks an
 * object's chain and asks IsOfId about each streamed attribute, which in turn climbs the parent
 * definitions starting from the one the attribute's own identifier gives.
 */
#include "KyrOrxStreamAttribute.h"

#include <utility>

#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"

KyrOrxStreamAttribute::KyrOrxStreamAttribute(std::string name) : KyrOrxAttribute(std::move(name)) {}

KyrOrxStreamAttribute::~KyrOrxStreamAttribute() = default;

const KyrOrxAttributeDef* KyrOrxStreamAttribute::GetAttributeDefinition() const {
  // Asked of the identifier at each call, so a definition set later is seen.
  return GetOrxAttrId().GetDefinition();
}

void KyrOrxStreamAttribute::Stream(KyrOrxStream&) const {}

void KyrOrxStreamAttribute::UnStream(KyrOrxStream&) {}

void KyrOrxStreamAttribute::GetStreamLinks(KyrListPtrKyrIOrxObject& links) const {
  // Emptied so that links left in the caller's list are not taken for this attribute's.
  links.RemoveAll();
}

void KyrOrxStreamAttribute::SetStreamLinks(const KyrListPtrKyrIOrxObject&) {}

void KyrOrxStreamAttribute::PutObject(KyrIOrxObject*) {}

void KyrOrxStreamAttribute::Dump(KyrOrxOutput& out) const {
  out << " Attribute " << GetName().c_str() << " References = " << GetRefCount() << "\n";
}

// A class is below another when the other is on its chain of parent definitions.
bool KyrOrxStreamAttribute::IsOfId(const KyrOrxAttrId& id) const {
  const KyrOrxAttributeDef* wanted = id.GetDefinition();
  if (!wanted) return false;
  // Definitions are compared by address. With C below B below A, an attribute of class C matches
  // the identifiers of all three, while one of class A does not match B's.
  for (const KyrOrxAttributeDef* def = GetAttributeDefinition(); def; def = def->parent)
    if (def == wanted) return true;
  return false;
}

KyrOrxStreamAttribute* KyrOrxStreamAttribute::FindOn(const KyrOrxObject* object,
                                                     const KyrOrxAttrId& id) {
  if (!object) return nullptr;
  for (KyrOrxAttribute* a : object->GetAttributes()) {
    auto* streamed = dynamic_cast<KyrOrxStreamAttribute*>(a);
    if (streamed && streamed->IsOfId(id)) return streamed;
  }
  return nullptr;
}
