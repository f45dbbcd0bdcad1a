#pragma once

#include "KyrManifoldParamId.h"

/// The interface of a manifold parameter holding one real value.
class KyrDoubleManifoldParam : public KyrManifoldParamId {
 public:
  KyrDoubleManifoldParam* GetAsDoubleManifoldParam() override { return this; }

  /// KYR_E_FAIL for a parameter without value; otherwise stores `value` and marks the change.
  virtual long SetValue(double value) = 0;
  /// The stored value, whether or not the parameter has one (then a placeholder).
  virtual double GetValue() const = 0;
  /// KYR_E_FAIL for a parameter without value; otherwise the value.
  virtual long GetValue(double& value) const = 0;
};
