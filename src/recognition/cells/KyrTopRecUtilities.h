#pragma once

class KyrMathVector;
class KyrTopRecFac;

/// Stateless tests of the extrusion recognition on directions and face objects.
class KyrTopRecUtilities {
 public:
  KyrTopRecUtilities() = delete;
  /// With w the angle from `b` to `a` (0 to pi): w < `tolerance` or |pi - w| < `tolerance`.
  static bool AreParallel(const KyrMathVector& a, const KyrMathVector& b, double tolerance);
  /// True for a null direction; false (null report) for a null face; otherwise AreParallel of
  /// the face's direction and `direction`.
  static bool IsFaceParallelTo(const KyrMathVector* direction, KyrTopRecFac* face,
                               double tolerance);
  /// Whether the conical `face` has a cylindrical neighbour across loop 1 coaxial with it
  /// ("TopOpIntInvalidInput" for a face that is not conical).
  static bool HasCoaxialCylinderNeighbour(KyrTopRecFac* face);
};
