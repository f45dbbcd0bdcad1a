#pragma once

#include "KyrManifoldParameter.h"
#include "KyrMathTransformation.h"

class KyrOrxStream;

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

  /// Reads the value's own fields, the transformation "Value" (twelve Doubles), that follow the
  /// head of a parameter record, and makes the value (one reference for the caller) of `manifold`,
  /// or of `group` when no declarative manifold is given, under `key`: `editable` and `active` are
  /// the parameter's two flags, `description` its description, a non-zero `changed` marks it
  /// edited. The factory and the live body are not needed by this kind.
  static KyrManifoldTransfoValue* ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory* factory,
                                            KyrLiveBody* liveBody, KyrDeclarativeManifold* manifold,
                                            KyrCellManifoldGroup* group, bool editable, bool active,
                                            int description, unsigned long changed);

 private:
  KyrMathTransformation value_;
};
