#pragma once

#include "KyrManifoldParameter.h"
#include "KyrMathVector.h"

class KyrOrxStream;

/// A vector (a direction, a translation) of a manifold, under its key.
class KyrManifoldVector : public KyrManifoldParameter {
 public:
  /// The parameter `value` of `owner` under `key`, with its description and flags.
  KyrManifoldVector(KyrManifold* owner, int key, const KyrMathVector& value, int description,
                    bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second),
        value_(value),
        former_(value),
        initial_(value) {}

  const KyrMathVector& GetValue() const { return value_; }
  /// The value before the last SetValue (the first value until then).
  const KyrMathVector& GetFormerValue() const { return former_; }
  /// The value the parameter was made with (edits never change it).
  const KyrMathVector& GetInitialValue() const { return initial_; }
  /// Stores `value`, the present one becoming the former value; a non-zero `changed` marks the
  /// parameter as edited. Answers KYR_S_OK.
  long SetValue(const KyrMathVector& value, int changed) {
    former_ = value_;
    value_ = value;
    if (changed) SetHasChanged(true);
    return KYR_S_OK;
  }

  /// Reads the value's own fields, the vector "Value" (three Doubles), that follow the head of a
  /// parameter record, and makes the value (one reference for the caller) of `manifold`, or of
  /// `group` when no declarative manifold is given, under `key`: `editable` and `active` are the
  /// parameter's two flags, `description` its description, a non-zero `changed` marks it edited.
  /// The factory and the live body are not needed by this kind.
  static KyrManifoldVector* ReadValue(KyrOrxStream& stream, int key, KyrGeoFactory* factory,
                                      KyrLiveBody* liveBody, KyrDeclarativeManifold* manifold,
                                      KyrCellManifoldGroup* group, bool editable, bool active,
                                      int description, unsigned long changed);

 private:
  KyrMathVector value_;
  KyrMathVector former_;
  KyrMathVector initial_;
};
