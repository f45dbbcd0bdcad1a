#pragma once

#include "KyrManifoldParameter.h"
#include "KyrMathAxis.h"

/// An axis system of a manifold, under its key.
class KyrManifoldAxis : public KyrManifoldParameter {
 public:
  /// The axis system `axis` of `owner` under `key`, with its description and flags.
  KyrManifoldAxis(KyrManifold* owner, int key, const KyrMathAxis& axis, int description, bool first,
                  bool second)
      : KyrManifoldParameter(owner, key, description, first, second), axis_(axis) {}

  const KyrMathAxis& GetValue() const { return axis_; }
  /// Stores `axis`; a non-zero `changed` marks the parameter as edited. Answers KYR_S_OK.
  long SetValue(const KyrMathAxis& axis, int changed) {
    axis_ = axis;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

 private:
  KyrMathAxis axis_;
};
