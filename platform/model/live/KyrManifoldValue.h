#pragma once

#include "KyrManifoldParameter.h"

class KyrOrxStream;

/// A real value (a length, an angle, a radius) of a manifold, under its key.
class KyrManifoldValue : public KyrManifoldParameter {
 public:
  /// The parameter `value` of `owner` under `key`, with its description and flags.
  KyrManifoldValue(KyrManifold* owner, int key, double value, int description, bool first,
                   bool second)
      : KyrManifoldParameter(owner, key, description, first, second),
        value_(value),
        former_(value),
        initial_(value) {}

  double GetValue() const { return value_; }
  /// The value before the last SetValue (the first value until then).
  double GetFormerValue() const { return former_; }
  /// The value the parameter was made with (edits never change it).
  double GetInitialValue() const { return initial_; }
  /// Stores `value`, the present one becoming the former value; a non-zero `changed` marks the
  /// parameter as edited. Answers KYR_S_OK.
  long SetValue(double value, int changed) {
    former_ = value_;
    value_ = value;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

  /// Reads the value's own fields, a Double "Value", that follow the head of a parameter record,
  /// and makes the value (one reference for the caller) of `manifold`, or of `group` when no
  /// declarative manifold is given, under `key`: `editable` and `active` are the parameter's two
  /// flags, `description` its description, a non-zero `changed` marks it edited. The factory and
  /// the live body are not needed by this kind.
  /// Whether the value takes part in edits: true unless SetActive said otherwise.
  bool GetActive() const override { return active_; }
  /// Makes the value take part in edits or not; `mode` (1) is the platform's fixed value.
  void SetActive(bool active, int /*mode*/) { active_ = active; }

  static KyrManifoldValue* ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory* factory,
                                     KyrLiveBody* liveBody, KyrDeclarativeManifold* manifold,
                                     KyrCellManifoldGroup* group, bool editable, bool active,
                                     int description, unsigned long changed);

 private:
  double value_;
  double former_;
  double initial_;
  bool active_ = true;
};
