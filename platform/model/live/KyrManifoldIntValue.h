#pragma once

#include "KyrManifoldParameter.h"

/// An integer value of a manifold, under its key.
class KyrManifoldIntValue : public KyrManifoldParameter {
 public:
  /// The parameter `value` of `owner` under `key`, with its description and flags.
  KyrManifoldIntValue(KyrManifold* owner, int key, int value, int description, bool first,
                      bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  int GetValue() const { return value_; }
  /// Stores `value`; a non-zero `changed` marks the parameter as edited. Answers KYR_S_OK.
  long SetValue(int value, int changed) {
    value_ = value;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

 private:
  int value_;
};
