#pragma once

#include "KyrVqScanBoundaryTopObjects.h"

/// The recording scanner of the upward search of the top objects that a top object bounds (or,
/// with a target, of the uses of the object in the boundary of that target): every match is
/// recorded as KyrVqScanBoundaryTopObjects records it, with the matched upper top object, the
/// object's orientation in it, the domain of the use and its geometry. With a target, the
/// downward search from the target records the same matches from the other side.
///
/// Made from the TEMP pool ("KyrVqScanBoundedTopObjects").
class KyrVqScanBoundedTopObjects : public KyrVqScanBoundaryTopObjects {
 public:
  /// A scanner for the top objects bounded by `root`, with an optional `target`; with `option`
  /// non-zero the first match stops the walk.
  KyrVqScanBoundedTopObjects(KyrVqTopology* root, KyrTopology** objects, short* orientations,
                             int size, KyrDomain** domains, KyrGeometry** geometries,
                             KyrVqTopology* target, unsigned char option);
  ~KyrVqScanBoundedTopObjects() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanBoundedTopObjects".
  const char* IsA() const override;
  /// Records the match at the end of the upper path of `depth` levels; answers 1 (stop) with
  /// the option set, else 0 (go on).
  int enableGetUpperPath(int depth) override;
  /// Records the match of a downward search from the target, whose path ends at the root;
  /// answers as enableGetUpperPath.
  int enableGetLowerPath(int depth) override;

 private:
  KyrVqTopology* target_;
  unsigned char option_;
};
