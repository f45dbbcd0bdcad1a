#pragma once

#include "KyrSubdSettings.h"
#include "KyrSubdTypes.h"

class KyrGeoFactory;

/// Makes `factory` the engine-wide factory for the life of the object and then puts back the
/// one it replaced (none when there was none): the engine must not keep a factory that its
/// caller may delete once the call is over.
class KyrSubdFactoryForTheCall {
 public:
  explicit KyrSubdFactoryForTheCall(KyrGeoFactory* factory)
      : replaced_(HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr) {
    SetFactory(factory);
  }
  ~KyrSubdFactoryForTheCall() { SetFactory(replaced_); }
  KyrSubdFactoryForTheCall(const KyrSubdFactoryForTheCall&) = delete;
  KyrSubdFactoryForTheCall& operator=(const KyrSubdFactoryForTheCall&) = delete;

 private:
  KyrGeoFactory* replaced_;
};
