#pragma once

#include <cstddef>
#include <vector>

#include "KyrMapX.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrSurface;

/// Walks the curves of an edge curve with their orientations and maps (from the edge curve's
/// parameter to the curve's), depth first, members in the order they were added.
///
/// Options (set before the first Next, or followed by Reset):
/// - leaf scan off (the default): the walk answers the edge curve itself first (identity map,
///   orientation 1), then each member, and the members of a member that is an edge curve right
///   after it; leaf scan on: only the curves that are not edge curves;
/// - target type (default 0, any curve): only curves of that geometric type (IsATypeOf);
/// - repetitions off (the default): a curve met again at another place of the walk is skipped;
///   on: it is answered each time;
/// - required surface (default none): only p-curves drawn on that surface.
class KyrEdgeCurveIterator {
 public:
  /// A walk of the curves of `edgeCurve` (null walks nothing), with leaf scan `leafScan` (0 off,
  /// 1 on).
  explicit KyrEdgeCurveIterator(const KyrEdgeCurve* edgeCurve, int leafScan = 0);

  /// Leaf scan on (non-zero) or off (0); restarts the walk.
  void SetLeafScan(int on);
  /// Only curves of the geometric type `code` (0 for any); restarts the walk.
  void SetTargetType(unsigned int code);
  /// Repetitions on (non-zero) or off (0); restarts the walk.
  void SetRepetitions(int on);
  /// Only p-curves on `surface` (null for no such condition); restarts the walk.
  void SetRequiredSurface(const KyrSurface* surface);

  /// The next curve of the walk, null after the last. When given, `orientation` receives the
  /// curve's orientation in the edge curve (1 or -1) and `map` its map.
  KyrCurve* Next(short* orientation = nullptr, KyrMapX* map = nullptr);
  /// Restarts the walk at its beginning.
  void Reset();

 private:
  struct Step {
    KyrCurve* curve;
    KyrMapX map;
  };
  void Collect(const KyrEdgeCurve* edgeCurve, const KyrMapX& map);
  bool Passes(const KyrCurve* curve) const;

  const KyrEdgeCurve* edgeCurve_;
  int leafScan_;
  int repetitions_ = 0;
  unsigned int targetType_ = 0;
  const KyrSurface* surface_ = nullptr;
  bool walked_ = false;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::vector<const KyrCurve*> answered_;
};
