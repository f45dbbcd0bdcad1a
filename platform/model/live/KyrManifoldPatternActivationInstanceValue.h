#pragma once

#include "KyrManifoldParameter.h"

class KyrOrxStream;

/// The activation of one instance of a pattern: the instance number (from 1) and its status
/// (above 0 active).
struct KyrPatternActivationInstanceStructure {
  int number = 0;
  short status = 1;
};

/// A pattern's activation of one instance, under its key.
class KyrManifoldPatternActivationInstanceValue : public KyrManifoldParameter {
 public:
  KyrManifoldPatternActivationInstanceValue(KyrManifold* owner, int key,
                                            const KyrPatternActivationInstanceStructure& value,
                                            int description, bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  const KyrPatternActivationInstanceStructure& GetValue() const { return value_; }

  /// Reads the value's own fields, a Long "Number" and a Short "Status", that follow the head of a
  /// parameter record, and makes the value (one reference for the caller) of `manifold`, or of
  /// `group` when no declarative manifold is given, under `key`: `editable` and `active` are the
  /// parameter's two flags, `description` its description, a non-zero `changed` marks it edited.
  /// The factory and the live body are not needed by this kind.
  static KyrManifoldPatternActivationInstanceValue* ReadValue(
      KyrOrxStream& stream, int key, KyrGeoFactory* factory, KyrLiveBody* liveBody,
      KyrDeclarativeManifold* manifold, KyrCellManifoldGroup* group, bool editable, bool active,
      int description, unsigned long changed);

 private:
  KyrPatternActivationInstanceStructure value_;
};
