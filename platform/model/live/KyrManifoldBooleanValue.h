#pragma once

#include "KyrManifoldParameter.h"

/// A boolean value of a manifold, under its key.
class KyrManifoldBooleanValue : public KyrManifoldParameter {
 public:
  /// The parameter `value` of `owner` under `key`, with its description and flags.
  KyrManifoldBooleanValue(KyrManifold* owner, int key, bool value, int description, bool first,
                          bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  bool GetValue() const { return value_; }
  /// Stores `value`; a non-zero `changed` marks the parameter as edited. Answers KYR_S_OK.
  long SetValue(bool value, int changed) {
    value_ = value;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

 private:
  bool value_;
};
