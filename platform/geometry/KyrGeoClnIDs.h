#pragma once

/// The identifiers of the geometry cleaner's rules (KyrGeoClean) and the geometric type that
/// each rule cleans. This platform holds no rule of its own: a rule's target type is the one it
/// was given (SetTargetType), else the code 1 of every modeler object.
class KyrGeoClnIDs {
 public:
  /// The type code of the geometry that `rule` cleans (KyrGeometricTypes codes).
  static unsigned GetTargetType(int rule);
  /// Gives `rule` the target type `type`; 0 takes it back to the default.
  static void SetTargetType(int rule, unsigned type);
  /// Every rule back to the default target.
  static void Reset();
};
