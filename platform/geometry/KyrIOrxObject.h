#pragma once

#include "KyrBaseUnknown.h"

class KyrOrxObject;

/// Base of every public interface object of the platform: an interface presents an
/// implementation object (a modeler object) to its callers.
class KyrIOrxUnknown : public KyrBaseUnknown {
 public:
  /// The implementation object behind the interface (`mode` is reserved, 0).
  virtual KyrOrxObject* GetImpl(int mode = 0) const = 0;
};

/// The interface of modeler objects. Its three operations are what the library's accessors ask
/// of an interface: the bound implementation, a type test, and the implementation for a type.
class KyrIOrxObject : public KyrIOrxUnknown {
 public:
  /// The implementation the interface is bound to, or null.
  virtual KyrOrxObject* GetBoundImplementation() const = 0;
  /// Whether the bound implementation is of the type named by the geometric type code `code`.
  virtual int IsImplementationOfType(unsigned int code) const = 0;
  /// The bound implementation when `code` is 1 (any object) or when it is of that type; else null.
  virtual KyrOrxObject* GetImplementationForType(unsigned int code) const = 0;
};
