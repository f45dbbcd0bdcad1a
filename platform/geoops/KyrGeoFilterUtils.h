#pragma once

class KyrCell;
class KyrMathBox;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrSurface;

/// Cheap filters asked before an intersection. They answer "possible" (true, or 1) unless they
/// are sure that the two operands cannot meet: a caller may drop a pair only on a false (0).
class KyrGeoFilterUtils {
 public:
  /// Whether the cells `cell1` and `cell2` may intersect within the gap `gap` (a length added
  /// to the resolution). Settled here: two faces on planes that are tangent over the planes' own
  /// limits and apart by more than the resolution of the first plane plus the gap (false; the
  /// rule of KyrGeoPlanePair). Every other case, null cells and
  /// unhandled kinds included, answers true. `configuration` and `level` (the filter level)
  /// are accepted for the callers and change nothing for planes.
  static bool IsIntersectionPossible(KyrSoftwareConfiguration* configuration, KyrCell* cell1,
                                     KyrCell* cell2, double gap = 0.0, int level = 1);

  /// Whether `surface1` within `limits1` (3D box `box1`) and `surface2` within `limits2` (3D box
  /// `box2`) may meet inside `searchBox`, to within `resolution`: 0 when sure they cannot, 1
  /// otherwise, by the rule of KyrGeoPlanePair over the limits (empty limits: the planes' own),
  /// which the surface/surface intersection and the identical-surface test share. Two planes
  /// identical over the limits answer 1 whatever the boxes (they are the identical-surface
  /// test's business); settled: other tangent planes (apart), boxes apart (each empty box counts
  /// as unbounded), and planes at an angle whose common line leaves the limits of either,
  /// widened by the resolution, or the search box. Other kinds answer 1 unless the boxes are
  /// apart.
  static int IsCanonicalIntersecting(KyrSoftwareConfiguration* configuration,
                                     const KyrSurface* surface1, const KyrSurLimits& limits1,
                                     const KyrMathBox& box1, const KyrSurface* surface2,
                                     const KyrSurLimits& limits2, const KyrMathBox& box2,
                                     const KyrMathBox& searchBox, double resolution);
};
