#pragma once

#include "KyrManifoldParameter.h"
#include "KyrMathLine.h"

/// A line (an axis) of a manifold, under its key.
class KyrManifoldLineValue : public KyrManifoldParameter {
 public:
  /// The parameter `value` of `owner` under `key`, with its description and flags.
  KyrManifoldLineValue(KyrManifold* owner, int key, const KyrMathLine& value, int description,
                       bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  const KyrMathLine& GetValue() const { return value_; }
  /// Stores `value`; a non-zero `changed` marks the parameter as edited. Answers KYR_S_OK.
  long SetValue(const KyrMathLine& value, int changed) {
    value_ = value;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

 private:
  KyrMathLine value_;
};
