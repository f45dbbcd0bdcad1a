#pragma once

// What the files of KyrVqTopToolsCreateDomains (KyrVqTopToolsCreateDomains*.cpp) share: how its
// dumps and its output check name an object.

#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"

namespace KyrVqTopToolsCreateDomainsShared {

/// The tag of the implementation bound to `object`, 0 for null or an unbound object.
inline int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

/// The class name of the implementation bound to `object`, "Null" when there is none.
inline const char* TypeOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  const char* name = impl ? impl->IsA() : nullptr;
  return name ? name : "Null";
}

}  // namespace KyrVqTopToolsCreateDomainsShared
