#pragma once

#include "KyrManifoldParamId.h"

class KyrMathTransformation;

/// The interface of a manifold parameter holding one transformation.
class KyrTransfoManifoldParam : public KyrManifoldParamId {
 public:
  KyrTransfoManifoldParam* GetAsTransfoManifoldParam() override { return this; }

  /// KYR_E_FAIL for a parameter without value; otherwise stores `value` and marks the change.
  virtual long SetValue(const KyrMathTransformation& value) = 0;
  /// KYR_E_FAIL for a parameter without value; otherwise copies the value out.
  virtual long GetValue(KyrMathTransformation& value) const = 0;
};
