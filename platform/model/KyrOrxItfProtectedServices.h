#pragma once

#include <type_traits>

#include "KyrBaseUnknown.h"
#include "KyrOrxItfInternalData.h"
#include "KyrOrxVirtualItf.h"

/// The services the library's own code uses to reach, behind an interface object, the internal
/// object it presents. Callers outside the library only see the interfaces.
class KyrOrxItfProtectedServices {
 public:
  /// The address of the object that `itf` handles, as its record keeps it (the component base
  /// for reference-counted internal classes, the internal class itself otherwise); null when
  /// `itf` is null, has no record, or is detached.
  static void* GetHandledObject(KyrOrxVirtualItf* itf) {
    if (!itf) return nullptr;
    KyrOrxItfInternalData* data = itf->GetInternalData();
    return data ? data->GetHandledObject() : nullptr;
  }

  /// The object that `itf` handles, as a `T`: null when there is none. For a reference-counted
  /// `T` the object is checked to be a `T` (null when it is another class); for other classes the
  /// caller names the class the interface presents.
  template <class T>
  static T* GetHandledObject(KyrOrxVirtualItf* itf) {
    void* address = GetHandledObject(itf);
    if (!address) return nullptr;
    if constexpr (std::is_base_of_v<KyrBaseUnknown, T>)
      return dynamic_cast<T*>(static_cast<KyrBaseUnknown*>(address));
    else
      return static_cast<T*>(address);
  }
};
