#pragma once

#include "KyrManifoldParameter.h"
#include "KyrMathTransformation.h"

/// A transformation of a manifold (a pattern's unitary step, a move), under its key.
class KyrManifoldTransfoValue : public KyrManifoldParameter {
 public:
  /// The parameter `value` of `owner` under `key`, with its description and flags.
  KyrManifoldTransfoValue(KyrManifold* owner, int key, const KyrMathTransformation& value,
                          int description, bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  const KyrMathTransformation& GetValue() const { return value_; }
  /// Stores `value`; a non-zero `changed` marks the parameter as edited. Answers KYR_S_OK.
  long SetValue(const KyrMathTransformation& value, int changed) {
    value_ = value;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

 private:
  KyrMathTransformation value_;
};
