#pragma once

#include "KyrOrxAttrId.h"

// How an attribute class secures its identifier once (live edition, features, persistent
// cells), the marker of the class saying that it was done.
namespace KyrAttrIdSecuring {

/// Secures `id` once as the identifier of the attribute class `name` in `domain`, over the
/// platform's root class `rootClass`, made by `create`, `definition` receiving the class's
/// definition; `marker` becomes the root marker. A later call (marker set) does nothing.
/// Answers the marker.
inline short SecureOnce(short& marker, KyrOrxAttrId& id, const char* name, const char* domain,
                        const char* rootClass, KyrOrxAttributeCreation create,
                        const KyrOrxAttributeDef*& definition) {
  if (marker != 0) return marker;
  marker = KyrOrxAttrId::kRootMarker;
  id.SecureInit(name, domain, KyrOrxAttrId::Root(rootClass), 1, create, 0, definition);
  return marker;
}

}  // namespace KyrAttrIdSecuring
