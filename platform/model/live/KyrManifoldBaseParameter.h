#pragma once

#include "KyrBaseUnknown.h"

class KyrManifoldParamId;
class KyrManifoldParameter;

/// The common base of manifold parameter identifiers and manifold parameters: reference counted,
/// with the two casts that tell which one an object is (each null unless overridden).
class KyrManifoldBaseParameter : public KyrBaseUnknown {
 public:
  ~KyrManifoldBaseParameter() override;

  virtual KyrManifoldParamId* GetAsManifoldParamId() { return nullptr; }
  virtual KyrManifoldParameter* GetAsManifoldParameter() { return nullptr; }
};
