#pragma once

#include "KyrManifoldParamId.h"

class KyrMathVector;

/// The interface of a manifold parameter holding one vector.
class KyrVectorManifoldParam : public KyrManifoldParamId {
 public:
  KyrVectorManifoldParam* GetAsVectorManifoldParam() override { return this; }

  /// KYR_E_FAIL for a parameter without value; otherwise stores `value` and marks the change.
  virtual long SetValue(const KyrMathVector& value) = 0;
  /// KYR_E_FAIL for a parameter without value; otherwise copies the value out.
  virtual long GetValue(KyrMathVector& value) const = 0;
};
