#pragma once

#include "KyrManifoldParameter.h"

/// A real value (a length, an angle, a radius) of a manifold, under its key.
class KyrManifoldValue : public KyrManifoldParameter {
 public:
  /// The parameter `value` of `owner` under `key`, with its description and flags.
  KyrManifoldValue(KyrManifold* owner, int key, double value, int description, bool first,
                   bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  double GetValue() const { return value_; }
  /// Stores `value`; a non-zero `changed` marks the parameter as edited. Answers KYR_S_OK.
  long SetValue(double value, int changed) {
    value_ = value;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

 private:
  double value_;
};
