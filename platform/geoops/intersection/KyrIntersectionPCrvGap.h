#pragma once

#include <vector>

#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrSurParam.h"

class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// Intersection of a p-curve, between two points on its edge curve, with a gap: the short
/// segment of the surface's parameter plane that joins the end of one edge to the start of the
/// next where a boundary does not close. A gap stands for one vertex, so its solutions are only
/// its two ends: an end is a solution when the surface's point there lies within the factory's
/// resolution r of the p-curve between its limits. An end is answered once; the first end comes
/// first. The operator is run when it is made.
///
/// Each solution gives its place on the curve as a point on the edge curve of the limit points
/// (the limit point itself when the place is within r of it, otherwise a point the factory makes
/// at the nearest parameter), its surface parameter (the gap's end, exactly as given), and a
/// signature and a crossing on each side, coded as those of the p-curve/p-curve intersection:
/// with T the p-curve's tangent in the sense of its parameter, G the gap's direction (from its
/// first end to its second, on the surface) and N the surface's normal, c = (T x G) . N, the
/// sines being taken of unit vectors:
/// - supports that cross (|sine| above 1e-6): signature 1 ("+") on the curve side when c > 0
///   and 2 ("-") otherwise, the gap side taking the other one; crossing 1 (transversal) on both;
/// - supports that run together: signature 3 (same direction) on both when T . G > 0, 4
///   (opposite direction) otherwise; crossing 4 (tangent) on both;
/// - a gap whose two ends are not farther apart than r in space has no direction: signature 5
///   and crossing 5 (unknown) on both.
///
/// Use: create with KyrCreateIntersection; walk the solutions with NextPoint; read them; Remove.
/// A reading without a current solution raises KyrGeoOperatorsError kBadArgument.
class KyrIntersectionPCrvGap : public KyrGeoOperator {
 public:
  /// The intersection of `pcurve` between `start` and `end` (points answering a parameter on the
  /// p-curve) with the gap from `first` to `second` on the p-curve's surface. A null operand, a
  /// p-curve without surface or a point without parameter on the p-curve raises
  /// KyrGeoOperatorsError kBadArgument.
  KyrIntersectionPCrvGap(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                         KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, KyrPCurve* pcurve,
                         const KyrSurParam& first, const KyrSurParam& second, int skill);
  ~KyrIntersectionPCrvGap() override;

  /// The work of Run: finds the solutions (already done when the operator was made); answers 0.
  int RunOperator() override;

  /// Number of solutions.
  int GetNumberOfPoints() const { return static_cast<int>(solutions_.size()); }
  /// Goes back before the first solution.
  void BeginningPoint() { cursor_ = -1; }
  /// Steps to the next solution; false after the last.
  bool NextPoint();

  /// The place of the current solution on the curve (see the class comment).
  KyrPointOnEdgeCurve* GetPointOnEdgeCurve();
  /// The parameter of the current solution on the p-curve.
  KyrCrvParam GetCurveParam() const;
  /// The current solution's place on the gap: the gap end it stands at.
  KyrSurParam GetSurParam() const;
  /// The signature of the current solution on the gap side; `onGap` is its surface parameter.
  short GetPointSignature(const KyrSurParam& onGap) const;
  /// The signature of the current solution on the curve side.
  short GetPointSignature(const KyrPCurve* pcurve) const;
  /// The crossing of the current solution on the gap side.
  short GetPointCrossing(const KyrSurParam& onGap) const;
  /// The crossing of the current solution on the curve side.
  short GetPointCrossing(const KyrPCurve* pcurve) const;

 private:
  struct Solution {
    KyrSurParam end;
    double param = 0.0;
    int limit = 0;  // -1 at the start point, 1 at the end point, 0 inside
    short curveSignature = 5;
    short gapSignature = 5;
    short crossing = 5;
    KyrPointOnEdgeCurve* made = nullptr;
  };
  const Solution& Current(const char* member) const;
  void Solve();

  KyrPointOnEdgeCurve* start_;
  KyrPointOnEdgeCurve* end_;
  KyrPCurve* pcurve_;
  KyrSurParam first_;
  KyrSurParam second_;
  double low_ = 0.0;
  double high_ = 0.0;
  std::vector<Solution> solutions_;
  int cursor_ = -1;
};

/// Makes and runs the intersection of `pcurve` between `start` and `end` with the gap from
/// `first` to `second`; the caller releases it with Remove. Raises as the constructor.
KyrIntersectionPCrvGap* KyrCreateIntersection(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                                              KyrPCurve* pcurve, const KyrSurParam& first,
                                              const KyrSurParam& second, int skill);
