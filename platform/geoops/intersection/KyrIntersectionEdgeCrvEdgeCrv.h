#pragma once

#include <vector>

#include "KyrGeoOperator.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// Intersection in space of two edge curves, each limited by two of its points on edge curve,
/// at the factory's resolution, by the near-stretch rule of KyrGeoSegmentIntersection (the one
/// the p-curve/p-curve intersection applies on a plane). Handled pair: two straight edge curves
/// (over lines or p-lines on planes; see KyrGeoStraightCurve).
/// - Two edge curves that meet at one point (at an angle, or collinear and touching at their
///   ends) give a point solution: one point on each edge curve, made by the factory.
/// - Two edge curves that run along each other over a stretch longer than the resolution give a
///   curve solution: the merged edge curve of the stretch (KyrGeoFactoryProtected's
///   CreateMergedCurve, with edge curve 1 as its reference curve: its orientation there is 1,
///   that of edge curve 2 is 1 or -1 by their senses), its two limit points on it, and the ends
///   of the stretch on each edge curve. The first confusion point and the first limit point of
///   the merged curve stand at the lower parameter of the stretch on edge curve 1, the second
///   ones at its higher parameter.
/// - Edge curves apart, parallel or skew give nothing.
/// A solution within the resolution of a limit of an edge curve stands exactly there, and its
/// point on that edge curve is the limit point the caller gave (the same object), so that the
/// caller recognises its own vertices. Every other point is made by the factory and stands on
/// the reference curve of its edge curve (on both edge curves for the limit points of a merged
/// curve); all are owned by the factory. A merged curve or a point
/// that the factory refuses (curves that meet within the resolution over the stretch but not
/// at the parameters where an edge curve checks its members) raises KyrGeoOperatorsError
/// kBadArgument from Run rather than losing the overlap.
///
/// With the tangential warning attribute set (SetTangentialWarningAttribute), a point solution
/// where the curves touch tangentially (collinear curves meeting at their ends) raises the
/// operator's tangential warning (HasTangentialWarning); the solution is given all the same.
///
/// Use: create (the engine derives from this class); SetTangentialWarningAttribute (optional);
/// Run; read the points (NextPoint) and the curves (NextCurve); Remove or delete. Reading before
/// a successful Run, or without a current solution, raises KyrGeoOperatorsError.
class KyrIntersectionEdgeCrvEdgeCrv : public KyrGeoOperator {
 public:
  /// The intersection of `edgeCurve1` between `start1` and `end1` with `edgeCurve2` between
  /// `start2` and `end2`, on `factory` with `configuration` (may be null). Raises
  /// KyrGeoOperatorsError kBadArgument for a null argument or a point that is not on its edge
  /// curve, kUnsupportedOperands for an edge curve that is not straight.
  KyrIntersectionEdgeCrvEdgeCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                KyrEdgeCurve* edgeCurve1, KyrPointOnEdgeCurve* start1,
                                KyrPointOnEdgeCurve* end1, KyrEdgeCurve* edgeCurve2,
                                KyrPointOnEdgeCurve* start2, KyrPointOnEdgeCurve* end2);
  ~KyrIntersectionEdgeCrvEdgeCrv() override;

  /// Sets (nonzero) or clears (0) the tangential warning attribute.
  void SetTangentialWarningAttribute(int on = 1);
  /// Whether the last run met a tangential point solution while the attribute was set.
  bool HasTangentialWarning() const;

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of point solutions.
  int GetNumberOfPoints() const;
  /// Goes back before the first point solution.
  void BeginningPoint();
  /// Steps to the next point solution; false after the last.
  bool NextPoint();
  /// The current point solution on `edgeCurve`, the operand of rank `rank` (1 or 2; another
  /// rank or edge curve raises kBadArgument).
  KyrPointOnEdgeCurve* GetPointOnEdgeCurve(const KyrEdgeCurve* edgeCurve, int rank) const;
  /// Whether the current point solution is a tangential touch.
  bool IsTangentialPoint() const;

  /// Number of curve solutions.
  int GetNumberOfCurves() const;
  /// Goes back before the first curve solution.
  void BeginningCurve();
  /// Steps to the next curve solution; false after the last.
  bool NextCurve();
  /// The merged edge curve of the current curve solution; `first` and `second` receive its
  /// two limit points on it (see the class comment).
  KyrEdgeCurve* GetEdgeCurve(KyrPointOnEdgeCurve*& first, KyrPointOnEdgeCurve*& second) const;
  /// The first end of the current curve solution: on edge curve 1 in `onCurve1`, on edge
  /// curve 2 in `onCurve2`.
  void GetFirstConfusionPoint(KyrPointOnEdgeCurve*& onCurve1, KyrPointOnEdgeCurve*& onCurve2) const;
  /// The second end of the current curve solution, in the same way.
  void GetSecondConfusionPoint(KyrPointOnEdgeCurve*& onCurve1,
                               KyrPointOnEdgeCurve*& onCurve2) const;

 private:
  struct PointSolution {
    KyrPointOnEdgeCurve* onCurve[2];
    bool tangent;
  };
  struct CurveSolution {
    KyrEdgeCurve* merged;
    KyrPointOnEdgeCurve* mergedEnds[2];
    KyrPointOnEdgeCurve* first[2];
    KyrPointOnEdgeCurve* second[2];
  };

  const PointSolution& CurrentPoint(const char* member) const;
  const CurveSolution& CurrentCurve(const char* member) const;

  KyrEdgeCurve* edgeCurves_[2];
  KyrPointOnEdgeCurve* starts_[2];
  KyrPointOnEdgeCurve* ends_[2];
  bool tangentialWarningAttribute_ = false;
  bool tangentialWarning_ = false;
  std::vector<PointSolution> points_;
  std::vector<CurveSolution> curves_;
  int pointCursor_ = -1;
  int curveCursor_ = -1;
};
