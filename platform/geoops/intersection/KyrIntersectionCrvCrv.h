#pragma once

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"

class KyrCurve;
class KyrMathPoint;
class KyrMathVector;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// Intersection of two curves within their limits, at the factory's resolution, by the
/// near-stretch rule of KyrGeoSegmentIntersection (shared with the edge-curve and p-curve
/// intersections; a solution within the resolution of a limit is put on it). Handled pairs:
/// two straight curves (lines, p-lines on planes, and edge curves over them; see
/// KyrGeoStraightCurve), whatever the skill value (the engine asks with the advanced skill), and
/// a circular curve (KyrIsCircularCurve) with a straight or another circular one
/// (KyrIntersectionCrvCrv_Circles.cpp): the places where the carriers meet (a line in the
/// circle's plane: two crossings farther apart than the resolution, or one tangent point where
/// it passes within the resolution of the circle; a line across the plane: its crossing when on
/// the circle; two circles of one plane: the circle/circle rule of the p-curve intersection; two
/// circles of different planes: the first's crossings of the second's plane that lie on the
/// second, one touching point where they are not farther apart than the resolution), each kept
/// when it lies within the resolution of both curves between their limits, at the parameters of
/// its nearest points there; two arcs of one circle give each overlap longer than the
/// resolution as a curve solution and each shorter contact as a tangent point.
/// - Two curves at an angle that meet give one point solution (type kPointTransversal), with
///   its parameter on each curve.
/// - Two curves that run along each other over a stretch longer than the resolution give one
///   curve solution: the limits of the stretch on each curve. A stretch not longer than the
///   resolution (collinear curves touching at their ends) is a point solution of type
///   kPointTangent.
/// - Curves apart, parallel or skew give nothing.
///
/// Use: create with KyrCreateIntersection; SetLimits for each curve (not set: the curve's own
/// maximal limits); Run; read the points (NextPoint) and the curves (NextCurve); Remove.
/// Reading before a successful Run, or without a current solution, raises KyrGeoOperatorsError.
class KyrIntersectionCrvCrv : public KyrGeoOperator {
 public:
  /// Type codes of the point solutions.
  static constexpr int kPointTransversal = 1;
  static constexpr int kPointTangent = 5;

  /// The intersection of `curve1` and `curve2` (straight or circular curves; others raise
  /// KyrGeoOperatorsError kUnsupportedOperands, null operands or factory kBadArgument).
  KyrIntersectionCrvCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrCurve* curve1, KyrCurve* curve2, int skill);
  ~KyrIntersectionCrvCrv() override;

  /// Sets the limits of `curve` (one of the two operands, else kBadArgument).
  void SetLimits(const KyrCurve* curve, const KyrCrvLimits& limits);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of point solutions.
  int GetNumberOfPoints() const;
  /// Goes back before the first point solution.
  void BeginningPoint();
  /// Steps to the next point solution; false after the last.
  bool NextPoint();
  /// The parameter of the current point solution on `curve` (one of the operands).
  KyrCrvParam GetCrvParam(const KyrCurve* curve) const;
  /// The type code of the current point solution (kPointTransversal or kPointTangent).
  int GetPointType() const;

  /// Number of curve solutions.
  int GetNumberOfCurves() const;
  /// Goes back before the first curve solution.
  void BeginningCurve();
  /// Steps to the next curve solution; false after the last.
  bool NextCurve();
  /// The limits on `curve` (one of the operands) of the current curve solution.
  KyrCrvLimits GetCrvLimits(const KyrCurve* curve) const;
  /// Whether the two curves run in the same sense along the current curve solution.
  bool IsSameSense() const;

 private:
  struct PointSolution {
    KyrCrvParam param[2];
    int type;
  };
  struct CurveSolution {
    KyrCrvLimits limits[2];
    bool sameSense;
  };

  int IndexOf(const KyrCurve* curve, const char* member) const;
  // KyrIntersectionCrvCrv_Circles.cpp
  /// A circular curve with a straight or a circular one.
  void RunCircular();
  /// Two arcs of the one circle about `centre` (unit `normal`, angle 0 along `first`).
  void RunOneCircle(const KyrMathPoint& centre, const KyrMathVector& normal,
                    const KyrMathVector& first, double radius);
  const PointSolution& CurrentPoint(const char* member) const;
  const CurveSolution& CurrentCurve(const char* member) const;

  KyrCurve* curves_[2];
  KyrCrvLimits limits_[2];
  bool limitsSet_[2] = {false, false};
  std::vector<PointSolution> points_;
  std::vector<CurveSolution> curvesFound_;
  int pointCursor_ = -1;
  int curveCursor_ = -1;
};

/// Makes the intersection of `curve1` with `curve2` on `factory` with `configuration` and the
/// skill value `skill`; the caller releases it with Remove. Unsupported kinds raise
/// KyrGeoOperatorsError kUnsupportedOperands.
KyrIntersectionCrvCrv* KyrCreateIntersection(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* curve1, KyrCurve* curve2, int skill);
