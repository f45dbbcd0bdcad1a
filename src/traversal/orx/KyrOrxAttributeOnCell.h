#pragma once

// What the attribute classes that a cell carries in its implementation's chain share: their
// identifier registered under the root attribute class, and their place in the chain.

#include "KyrOrxAttrId.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"

namespace KyrOrxAttributeOnCell {

/// Registers `id` once as the identifier of the attribute class `name` ("NoAppDef", under the
/// root attribute class, made by `create`), `definition` receiving its definition; `marker` says
/// that it was (the root marker). Answers the marker.
inline short SecureInitUnderRoot(short& marker, KyrOrxAttrId& id, const char* name,
                                 KyrOrxAttributeCreation create,
                                 const KyrOrxAttributeDef*& definition) {
  if (marker != 0) return marker;
  marker = KyrOrxAttrId::kRootMarker;
  id.SecureInit(name, "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1, create, 0, definition);
  return marker;
}

/// The first attribute of the class `Attr` in the chain of `impl`; null when there is none or
/// no implementation.
template <class Attr>
Attr* Find(const KyrOrxObject* impl) {
  if (!impl) return nullptr;
  for (KyrOrxAttribute* a : impl->GetAttributes()) {
    if (auto* attr = dynamic_cast<Attr*>(a)) return attr;
  }
  return nullptr;
}

/// `attr` added to the chain of `impl`, which then holds its only reference.
template <class Attr>
Attr* Add(KyrOrxObject* impl, Attr* attr) {
  impl->AddAttribute(attr);
  attr->Release();
  return attr;
}

}  // namespace KyrOrxAttributeOnCell
