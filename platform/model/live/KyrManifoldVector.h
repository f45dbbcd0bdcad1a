#pragma once

#include "KyrManifoldParameter.h"
#include "KyrMathVector.h"

/// A vector (a direction, a translation) of a manifold, under its key.
class KyrManifoldVector : public KyrManifoldParameter {
 public:
  /// The parameter `value` of `owner` under `key`, with its description and flags.
  KyrManifoldVector(KyrManifold* owner, int key, const KyrMathVector& value, int description,
                    bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  const KyrMathVector& GetValue() const { return value_; }
  /// Stores `value`; a non-zero `changed` marks the parameter as edited. Answers KYR_S_OK.
  long SetValue(const KyrMathVector& value, int changed) {
    value_ = value;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

 private:
  KyrMathVector value_;
};
