#pragma once

#include "KyrManifoldParameter.h"
#include "KyrMathLine.h"

class KyrOrxStream;

/// A line (an axis) of a manifold, under its key.
class KyrManifoldLineValue : public KyrManifoldParameter {
 public:
  /// The parameter `value` of `owner` under `key`, with its description and flags.
  KyrManifoldLineValue(KyrManifold* owner, int key, const KyrMathLine& value, int description,
                       bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second),
        value_(value),
        former_(value),
        initial_(value) {}

  const KyrMathLine& GetValue() const { return value_; }
  /// The value before the last SetValue (the first value until then).
  const KyrMathLine& GetFormerValue() const { return former_; }
  /// The value the parameter was made with (edits never change it).
  const KyrMathLine& GetInitialValue() const { return initial_; }
  /// Stores `value`, the present one becoming the former value; a non-zero `changed` marks the
  /// parameter as edited. Answers KYR_S_OK.
  long SetValue(const KyrMathLine& value, int changed) {
    former_ = value_;
    value_ = value;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

  /// Reads the value's own fields, the origin "Origin" and the direction "Direction" (three Doubles
  /// each; a zero direction reads as the x axis), that follow the head of a parameter record, and
  /// makes the value (one reference for the caller) of `manifold`, or of `group` when no
  /// declarative manifold is given, under `key`: `editable` and `active` are the parameter's two
  /// flags, `description` its description, a non-zero `changed` marks it edited. The factory and
  /// the live body are not needed by this kind.
  static KyrManifoldLineValue* ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory* factory,
                                         KyrLiveBody* liveBody, KyrDeclarativeManifold* manifold,
                                         KyrCellManifoldGroup* group, bool editable, bool active,
                                         int description, unsigned long changed);

 private:
  KyrMathLine value_;
  KyrMathLine former_;
  KyrMathLine initial_;
};
