#pragma once

#include "KyrListTypes.h"

class KyrEdgeCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// The concatenation of two edge curves that meet at one end: whether the first, run from its
/// far point to its shared point, is continued by the second, run from its shared point to its
/// far point, as one curve.
///
/// Handled kinds: straight edge curves (KyrGeoStraightCurve). They are concatenable when the two
/// shared points lie within the resolution of each other, each far point lies within the
/// resolution of the other curve's line, and the far points lie on either side of the shared
/// point (the second curve goes on where the first stops). The resolution is that of the first
/// curve's factory (the default tolerance without one). Other kinds are not built yet: the
/// not-yet-built error names IsConcatenable.
class KyrConcatenateEdgeCurves {
 public:
  /// 1 when `first` (from `firstFar` to `firstShared`) and `second` (from `secondShared` to
  /// `secondFar`) make one curve, 0 otherwise. `configuration` may be null; the concatenated
  /// curves are not made here, so `curves` must be null. `nbSubCrv` receives the number of
  /// sub-curves of the concatenation (2 when concatenable, else 0). A null curve or point is a
  /// null report and answers 0.
  static int IsConcatenable(KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstFar,
                            KyrPointOnEdgeCurve* firstShared, KyrEdgeCurve* second,
                            KyrPointOnEdgeCurve* secondShared, KyrPointOnEdgeCurve* secondFar,
                            KyrSoftwareConfiguration* configuration, KyrListPtrKyrCurve* curves,
                            int& nbSubCrv);
};
