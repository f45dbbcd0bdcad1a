#pragma once

#include <utility>
#include <vector>

class KyrGeometry;
class KyrSoftwareConfiguration;

/// The settings and the memory of a series of geometry comparisons (KyrCompareGeometryOpe).
///
/// Tolerance: the distance within which two positions are the same. A tolerance of 0 (or less)
/// stands for the resolution of the factory of the compared geometries, which is what the
/// topology comparison uses. Directions (normals of planes, directions of lines, axes of
/// circles) are the same when the sine of their angle is at most the tolerance divided by the
/// infinite length of the factory, and they point the same way.
///
/// Store: while storing is on, every pair that an operator run on this context finds the same
/// (result 1) is kept once, in the order found; a pair of one geometry with itself is not kept.
///
/// Holds a reference on the configuration (may be null) while it lives. Not copyable.
class KyrCompareContext {
 public:
  /// A context with `configuration` (may be null; a reference is taken) and `tolerance` (0: the
  /// factory's resolution). Storing is off.
  KyrCompareContext(KyrSoftwareConfiguration* configuration, double tolerance);
  /// Gives the configuration reference back.
  ~KyrCompareContext();
  KyrCompareContext(const KyrCompareContext&) = delete;
  KyrCompareContext& operator=(const KyrCompareContext&) = delete;

  /// The configuration, null when none.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  /// The tolerance given at construction (0 or less: the factory's resolution).
  double GetTolerance() const { return tolerance_; }
  /// The distance tolerance for geometries of a factory of resolution `resolution`.
  double GetEffectiveTolerance(double resolution) const;

  /// Switches the store of same pairs on or off (what is stored stays).
  void SetStoreSameComparedGeometries(bool on) { storing_ = on; }
  /// Whether the store is on.
  bool IsStoringSameComparedGeometries() const { return storing_; }
  /// Keeps the pair (`first`, `second`) when storing is on, the two differ, neither is null and
  /// the pair is not kept yet.
  void RecordSamePair(KyrGeometry* first, KyrGeometry* second);
  /// The pairs kept, in the order found (first, second as given to the operator).
  const std::vector<std::pair<KyrGeometry*, KyrGeometry*>>& GetSameComparedGeometries() const {
    return same_;
  }
  /// Forgets every kept pair.
  void ClearSameComparedGeometries() { same_.clear(); }

 private:
  KyrSoftwareConfiguration* configuration_;
  double tolerance_;
  bool storing_ = false;
  std::vector<std::pair<KyrGeometry*, KyrGeometry*>> same_;
};
