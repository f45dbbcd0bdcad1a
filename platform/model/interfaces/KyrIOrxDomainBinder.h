#pragma once

#include "KyrBaseUnknown.h"

/// The platform's domain binder: the object through which the platform finds the library that
/// handles the attributes of a domain it meets (a library registers one extension per domain
/// with the binder's creation function). Its one operation names the domain it binds.
class KyrIOrxDomainBinder : public KyrBaseUnknown {
 public:
  /// The name of the attribute domain the binder stands for.
  virtual const char* GetDomainName() const = 0;
};
