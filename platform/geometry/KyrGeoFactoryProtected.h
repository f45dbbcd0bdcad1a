#pragma once

#include "KyrListTypes.h"

class KyrCrvLimits;
class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrMapX;
class KyrMathSetOfPointsND;
class KyrPointOnEdgeCurve;
class KyrSimCurve;

/// The factory services reserved to the libraries that make objects in a factory: the making
/// ready of its implementation container (static), and, on an object made for one factory, the
/// creation of the edge curves that the topology builds on (KyrGeoFactoryProtected_Curves.cpp).
/// Each creation makes the object in the factory, which holds its first reference; a creation
/// answers null when it refuses its arguments, after a null report for a null object argument.
class KyrGeoFactoryProtected {
 public:
  /// Makes the implementation container of `factory` ready (KyrGeoFactory::GetImplContainer);
  /// nothing when it is ready already or for null.
  static void InitRootContainer(KyrGeoFactory* factory);

  /// The protected services of `factory` (not null; the factory outlives this object).
  explicit KyrGeoFactoryProtected(KyrGeoFactory* factory) : factory_(factory) {}
  /// The factory served.
  KyrGeoFactory* GetFactory() const { return factory_; }

  /// The simple edge curve over `curve` alone, with the curve's own parameter (identity map).
  /// Null when the curve cannot be a member (KyrEdgeCurve::AddCurve).
  KyrSimCurve* CreateSimCurve(KyrCurve* curve);
  /// The simple edge curve over the first curve of `curves` (the reference) and the others (its
  /// twins), all with the reference's parameter (identity maps): each twin must run along the
  /// reference within `tolerance` (a length; the factory's resolution when smaller) at the
  /// parameters 0 and 1 (KyrEdgeCurve::AddCurveWithinTolerance); the largest distance found above
  /// the resolution is the simple curve's gap (GetGap). Null for an empty list, a null curve
  /// (null report) or a twin refused.
  KyrSimCurve* CreateSimCurve(const KyrListPtrKyrCurve& curves, double tolerance);

  /// The merged curve of `curve1` between `limits1` and `curve2` between `limits2`, two curves
  /// that run along each other there: an edge curve with `curve1` as reference curve (its own
  /// parameter) and `curve2` mapped by the linear map that sends the ends of `limits1` to the
  /// ends of `limits2` where the curves meet (low to low and high to high when curve1's low end
  /// is curve2's low end, otherwise low to high: the curves then run in opposite senses). Null
  /// when either limits has no length, when the ends do not meet within the resolution either
  /// way, or when the edge curve refuses `curve2`, which it checks over `limits1` only (the
  /// stretch the merged curve is made for; KyrEdgeCurve::AddCurve with limits). One curve given
  /// twice over one stretch (two edges of one edge curve overlapping) merges nothing: the answer
  /// is the curve itself when it is an edge curve, else a new edge curve of that one curve; one
  /// curve over two different stretches, or run backwards, is null.
  KyrEdgeCurve* CreateMergedCurve(KyrCurve* curve1, const KyrCrvLimits& limits1, KyrCurve* curve2,
                                  const KyrCrvLimits& limits2);
  /// The merged curve of `curve1` between `limits1` and `curve2`, `map` sending curve1's
  /// parameter to curve2's: as above, the ends of `limits1` and their images on `curve2` must
  /// meet within the resolution (curve2 is checked over `limits1` only). Null otherwise, or when
  /// `map` cannot be inverted. One curve given twice is answered as by the form above: the
  /// curve itself (an edge curve) or a new edge curve of it alone when `map` sends each end of
  /// `limits1` onto itself (within the resolution, in parameter), null otherwise.
  KyrEdgeCurve* CreateMergedCurve(KyrCurve* curve1, const KyrCrvLimits& limits1, KyrCurve* curve2,
                                  const KyrMapX& map);
  /// The merged curve of two edge curves given by their end points: `start1` and `end1` on the
  /// first edge curve, `start2` and `end2` on the second, start1 standing where start2 stands and
  /// end1 where end2 does. The limits are the points' parameters on their edge curves; the map
  /// sends start1's parameter to start2's and end1's to end2's. `mapping`, when given, is a set
  /// of points of dimension 2 (parameter on the first edge curve, parameter on the second)
  /// sampling the correspondence: each sample must lie within `tolerance` of that map, in the
  /// second curve's parameter or else in space (the second curve's point at the sample's
  /// parameter within `tolerance` of its point at the map's). Null when a point is null (null
  /// report), when the two points of one side are not on one edge curve or stand at one
  /// parameter, when the ends do not meet, or for a mapping of another dimension. A mapping off
  /// the map by more than the tolerance both ways cannot be held by an edge curve's linear maps
  /// and is not handled yet (KYR_NOT_YET_BUILT).
  /// Points of one edge curve on both sides answer that edge curve when start2 stands at
  /// start1's parameter and end2 at end1's, null otherwise (as the forms above).
  KyrEdgeCurve* CreateMergedCurve(KyrPointOnEdgeCurve* start1, KyrPointOnEdgeCurve* end1,
                                  KyrPointOnEdgeCurve* start2, KyrPointOnEdgeCurve* end2,
                                  const KyrMathSetOfPointsND* mapping, double tolerance);

 private:
  KyrGeoFactory* factory_;
};
