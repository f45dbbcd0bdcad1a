#pragma once

#include "KyrBody.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamAttribute.h"

// How the transient attributes that this folder puts on bodies are found there.
namespace KyrAttributeOnBody {

/// The attribute of class `Attr` with identifier `id` in the chain of `body`'s implementation;
/// null for a null body or when it has none.
template <class Attr>
Attr* Find(KyrBody* body, const KyrOrxAttrId& id) {
  if (!body) return nullptr;
  return dynamic_cast<Attr*>(KyrOrxStreamAttribute::FindOn(body->GetBoundImplementation(), id));
}

}  // namespace KyrAttributeOnBody
