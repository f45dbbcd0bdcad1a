#pragma once

#include "KyrManifoldParameter.h"
#include "KyrMathTransformation.h"

class KyrOrxStream;

/// The secondary transformation of one instance of a pattern: the instance number (from 1) and
/// the transformation.
struct KyrPatternSecondaryTransfoStructure {
  int number = 0;
  KyrMathTransformation transformation;
};

/// A pattern's secondary transformation of one instance, under its key.
class KyrManifoldPatternSecondaryTransfoValue : public KyrManifoldParameter {
 public:
  KyrManifoldPatternSecondaryTransfoValue(KyrManifold* owner, int key,
                                          const KyrPatternSecondaryTransfoStructure& value,
                                          int description, bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  const KyrPatternSecondaryTransfoStructure& GetValue() const { return value_; }

  /// Reads the value's own fields, a Long "Number" and the transformation "Transformation" (twelve
  /// Doubles), that follow the head of a parameter record, and makes the value (one reference for
  /// the caller) of `manifold`, or of `group` when no declarative manifold is given, under `key`:
  /// `editable` and `active` are the parameter's two flags, `description` its description, a
  /// non-zero `changed` marks it edited. The factory and the live body are not needed by this kind.
  static KyrManifoldPatternSecondaryTransfoValue* ReadValue(
      KyrOrxStream& stream, int key, KyrGeoFactory* factory, KyrLiveBody* liveBody,
      KyrDeclarativeManifold* manifold, KyrCellManifoldGroup* group, bool editable, bool active,
      int description, unsigned long changed);

 private:
  KyrPatternSecondaryTransfoStructure value_;
};
