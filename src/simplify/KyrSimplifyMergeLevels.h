#pragma once

#include "KyrSoftwareConfiguration.h"

/// Level thresholds of the merge read by name from the boolean versioning table, once per
/// process: a behaviour guarded by one applies when the simplification's level is at least it.
/// A name without a level (-2) gives 32000, which no level reaches.
namespace KyrSimplifyMergeLevels {

/// The threshold of the boolean versioning name `name` (see above).
inline int ThresholdOf(const char* name) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced == -2 ? 32000 : forced;
}

}  // namespace KyrSimplifyMergeLevels

/// "Simplify_ConsiderFull": full domains (loops of one edge used both ways) are kept whole.
inline int SimplifyConsiderFullThreshold() {
  static const int threshold = KyrSimplifyMergeLevels::ThresholdOf("Simplify_ConsiderFull");
  return threshold;
}
/// "Simplify_ConsiderNonManifold1D": edges used in a full domain are not merged.
inline int SimplifyConsiderNonManifold1DThreshold() {
  static const int threshold =
      KyrSimplifyMergeLevels::ThresholdOf("Simplify_ConsiderNonManifold1D");
  return threshold;
}
/// "Simplify_ConsiderNonManifold2D": face groups split by a full-domain edge are not merged.
inline int SimplifyConsiderNonManifold2DThreshold() {
  static const int threshold =
      KyrSimplifyMergeLevels::ThresholdOf("Simplify_ConsiderNonManifold2D");
  return threshold;
}
