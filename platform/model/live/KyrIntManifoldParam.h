#pragma once

#include "KyrManifoldParamId.h"

/// The interface of a manifold parameter holding one integer value.
class KyrIntManifoldParam : public KyrManifoldParamId {
 public:
  KyrIntManifoldParam* GetAsIntManifoldParam() override { return this; }

  /// KYR_E_FAIL for a parameter without value; otherwise stores `value` and marks the change.
  virtual long SetValue(int value) = 0;
  /// The stored value, whether or not the parameter has one (then a placeholder).
  virtual int GetValue() const = 0;
  /// KYR_E_FAIL for a parameter without value; otherwise the value.
  virtual long GetValue(int& value) const = 0;
};
