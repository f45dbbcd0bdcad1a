#pragma once

#include <utility>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrMathBox.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrCircle;
class KyrEllipse;
class KyrCurve;
class KyrGeoPlaneFrame;
class KyrGeoStraightCurve;
class KyrMathPoint;
class KyrGeoFactory;
class KyrPCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Intersection of a curve with a surface within the curve's limits, the surface's parameter
/// limits and an optional 3D search box, all widened by the factory's resolution. Handled
/// pairs: a straight curve (a line, a p-line on a plane, an edge curve or intersection curve
/// over them; KyrGeoStraightCurve) with a plane, a cylinder, a cone, a sphere or a torus, a
/// circle with a plane or an elementary surface, an ellipse or another circular curve with a
/// plane. A straight curve answers at its own parameter, so a straight edge curve or a p-line
/// gives the point of the line it lies on.
/// - A straight curve that crosses the plane gives one point solution of type
///   kPointTransversal (1), with its curve parameter and its surface parameter.
/// - A straight curve that lies in the plane (its points at both ends of its limits within the
///   resolution of the plane) gives one curve solution: the part of the curve inside the
///   limits, as curve limits and as a p-line of the plane (owned by the factory) running the
///   same way as the curve. A part not longer than the resolution gives nothing.
/// - A straight curve parallel to the plane and apart from it gives nothing.
/// - A circle gives its crossings with the plane inside its limits, by increasing parameter:
///   two transversal points (type 1); one point of type kPointTangent (5) where it touches the
///   plane, that is where its two crossings are not farther apart than the resolution or its
///   nearest point is within the resolution of the plane; none when it stays farther.
/// - A circle that lies in the plane (its centre and its whole turn within the resolution of it)
///   gives one curve solution per arc of it inside its limits, the surface's limits and the
///   search box (cut where a coordinate reaches its bound; arcs not longer than the resolution
///   give nothing): the arc's limits on the circle and a p-circle of the plane (owned by the
///   factory) whose parameter is the circle's angle.
/// - An ellipse and a plane (KyrIntersectionCrvSur_Ellipse.cpp) answer as a circle does: its
///   crossings, one tangent point where the chord between its two crossings is not longer than
///   the resolution, or, lying in the plane, its arcs with p-circles of the plane along the
///   images of its half axes (the ellipse's angle as their parameter). An ellipse against
///   another surface raises kUnsupportedOperands when the operator is made.
/// - Another circular curve (KyrIsCircularCurve: an edge curve over a p-circle or a parallel, a
///   p-conic along a circle) and a plane answer as a circle does, at the curve's own parameter
///   (its angle being affine in it); one that lies in the plane raises kUnsupportedOperands at
///   the run (no p-curve of the plane keeps its parameter).
///
/// - A straight curve and a cylinder (KyrGeoLineCylinder): two transversal points where it
///   crosses the cylinder, one tangent point (type 5) where it touches it, each kept when inside
///   the curve's limits, the surface's (its angle in the turn of the limits) and the box, by
///   increasing parameter; a straight curve lying on a meridian gives the stretch of it inside
///   the limits and the box, as for a line in a plane, with a p-line of the cylinder along the
///   meridian; a curve along the axis apart from the cylinder gives nothing.
/// - A straight curve and a cone, a sphere or a torus (KyrGeoLineRevolution: the roots of a
///   quadratic or a quartic): its transversal points and its tangent points (type 5), each kept
///   when inside the curve's limits, the surface's (its angles in the turns of the limits) and
///   the box, by increasing parameter; a straight curve lying on a cone's line through the apex
///   gives the stretch of it inside the limits and the box with a p-line of the cone along it.
/// - A circle and an elementary surface whose section in the circle's plane is made of circles
///   (a circle square to the axis of a cylinder, a cone or a torus, any circle against a
///   sphere; KyrIntersectionCrvSur_Circle.cpp): the crossings of the circle with each section
///   circle by the circle/circle rule of the resolution (two transversal points farther apart
///   than it, one tangent point where the gap is within it), kept inside the limits and the
///   box, by increasing parameter; a circle that is a section circle and a parallel of the
///   surface gives its arcs within the limits and the box, each with a p-line of the surface at
///   the parallel's v. A circle at an angle to the axis of a cylinder or a cone meets it where
///   the surface's equation along the circle, a trigonometric polynomial of degree 2, vanishes:
///   its roots bracketed over 256 steps a turn and bisected, two roots whose points lie within
///   the resolution of each other one tangent point, and an extreme of it where the circle comes
///   within the resolution of the surface without crossing a tangent point, each kept as above.
///   Another circle lying on a sphere, and a circle at an angle to a torus's axis that may meet
///   it, raise kUnsupportedOperands at the run (nothing when it stays apart from the surface's
///   box).
/// - Any other curve (a B-spline curve, a helix, an intersection curve over them; not straight,
///   nor a circle, an ellipse or another circular curve) with a plane, a cylinder, a cone, a
///   sphere or a torus (KyrGeoCurveSurfaceRoots: its sampled signed gap to the surface): its
///   transversal points where the gap changes sign, bisected to the last bit, and its tangent
///   points (type 5) where the least gap between samples is within the resolution or two
///   crossings lie within it of each other, each kept when inside the surface's limits and the
///   box, by increasing parameter. Such a curve running on the surface (three samples in a row
///   and the points between them within a thousandth of the resolution of it) raises
///   kUnsupportedOperands at the run: no p-curve of the surface keeps its parameter.
///
/// Use: create with KyrCreateIntersection; SetLimits (curve limits, then surface limits; not
/// set or empty: the geometries' own); SetSearchBox (optional); Run; read the points
/// (NextPoint) and the curves (NextCurve); Remove. Reading before a successful Run, or without
/// a current solution, raises KyrGeoOperatorsError.
class KyrIntersectionCrvSur : public KyrGeoOperator {
 public:
  /// Type codes of the point solutions.
  static constexpr int kPointTransversal = 1;
  static constexpr int kPointTangent = 5;

  /// The intersection of `curve` (straight, a circle or an ellipse with the surfaces above, any
  /// other curve with a plane or an elementary surface) with `surface`; other kinds (an edge
  /// curve without member, another surface) raise KyrGeoOperatorsError kUnsupportedOperands and
  /// null operands kBadArgument.
  KyrIntersectionCrvSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrCurve* curve, KyrSurface* surface, int skill);
  ~KyrIntersectionCrvSur() override;

  /// Sets the limits of the curve.
  void SetLimits(const KyrCrvLimits& limits);
  /// Sets the parameter limits of the surface.
  void SetLimits(const KyrSurLimits& limits);
  /// Restricts the solutions to `box` (empty: no restriction).
  void SetSearchBox(const KyrMathBox& box);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of point solutions.
  int GetNumberOfPoints() const;
  /// Goes back before the first point solution.
  void BeginningPoint();
  /// Steps to the next point solution; false after the last.
  bool NextPoint();
  /// The curve parameter of the current point solution.
  KyrCrvParam GetCrvParam() const;
  /// The surface parameter of the current point solution.
  KyrSurParam GetSurParam() const;
  /// The type code of the current point solution (kPointTransversal or kPointTangent).
  int GetPointType() const;

  /// Number of curve solutions.
  int GetNumberOfCurves() const;
  /// Goes back before the first curve solution.
  void BeginningCurve();
  /// Steps to the next curve solution; false after the last.
  bool NextCurve();
  /// The limits on the curve of the current curve solution.
  KyrCrvLimits GetCrvLimits() const;
  /// The p-curve on the surface of the current curve solution (a p-line or, for a circle, a
  /// p-circle; factory-owned).
  KyrPCurve* GetPCurve() const;

 private:
  struct PointSolution {
    KyrCrvParam crvParam;
    KyrSurParam surParam;
    int type;
  };
  struct CurveSolution {
    KyrCrvLimits limits;
    KyrPCurve* pcurve;
  };

  void RunCircle(const KyrCircle& circle, const KyrGeoPlaneFrame& frame, double resolution);
  void RunLineCylinder(const KyrGeoStraightCurve& carrier, double low, double high,
                       double resolution);
  void RunLineRevolution(const KyrGeoStraightCurve& carrier, double low, double high,
                         double resolution);
  // KyrIntersectionCrvSur_Ellipse.cpp
  void RunEllipse(const KyrEllipse& ellipse, const KyrGeoPlaneFrame& frame, double resolution);
  void RunEllipseInPlane(const KyrEllipse& ellipse, const KyrGeoPlaneFrame& frame,
                         double resolution);
  void RunCircularCurve(const KyrGeoPlaneFrame& frame, double resolution);
  // The angles theta where a circle of radius `radius`, whose signed distance to a plane is
  // d0 + a cos theta + b sin theta, meets the plane, each with its point type (RunCircle).
  static std::vector<std::pair<double, int>> PlaneCrossingAngles(double d0, double a, double b,
                                                                 double radius, double resolution);
  // KyrIntersectionCrvSur_Circle.cpp
  void RunCircleRevolution(const KyrCircle& circle, double resolution);
  void AddCircleOnSurface(const KyrCircle& circle, double resolution);
  void RunCircleInPlane(const KyrCircle& circle, const KyrGeoPlaneFrame& frame, double resolution);
  bool AddPoint(double t, const KyrMathPoint& hit, const KyrGeoPlaneFrame& frame, double resolution,
                int type);
  const PointSolution& CurrentPoint(const char* member) const;
  const CurveSolution& CurrentCurve(const char* member) const;

  KyrCurve* curve_;
  KyrSurface* surface_;
  /// The geometry the solvers read: the operand, or the cylinder or torus a rolling-ball fillet
  /// lies on (which has its parameters); the solutions are made on the operand.
  KyrSurface* shape_;
  KyrCrvLimits crvLimits_;
  bool crvLimitsSet_ = false;
  KyrSurLimits surLimits_;
  bool surLimitsSet_ = false;
  KyrMathBox searchBox_;
  std::vector<PointSolution> points_;
  std::vector<CurveSolution> curves_;
  int pointCursor_ = -1;
  int curveCursor_ = -1;
};

/// Makes the intersection of `curve` with `surface` on `factory` with `configuration` and the
/// skill value `skill`; the caller releases it with Remove. Unsupported kinds raise
/// KyrGeoOperatorsError kUnsupportedOperands.
KyrIntersectionCrvSur* KyrCreateIntersection(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* curve, KyrSurface* surface, int skill);
