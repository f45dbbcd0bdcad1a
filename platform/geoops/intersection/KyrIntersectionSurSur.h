#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "KyrGeoOperator.h"
#include "KyrMapX.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrEdgeCurve;
struct KyrGeoCircleBound;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnSurface;
class KyrSoftwareConfiguration;
class KyrSurface;

namespace KyrIntersectionSurSurHooks {
/// One curve solution of the operator: its p-curve on each operand (surface 1, surface 2), its
/// edge curve, its sign and crossing on each operand, and the indices among the starting points
/// of its start and end (equal for a closed curve).
struct Curve {
  KyrPCurve* pcurve[2];
  KyrEdgeCurve* edgeCurve;
  short sign[2];
  short crossing[2];
  int start;
  int end;
};

/// One surface solution of the operator (a region where the surfaces coincide): its boundary
/// edge curves (each with its p-curves on both operands among its members), the orientation of
/// each curve along the boundary, the orientation of the region on each operand (surface 1,
/// surface 2), and the indices among the starting points of each curve's start and end.
struct Region {
  std::vector<KyrEdgeCurve*> curves;
  std::vector<short> orientations;
  short orientation[2];
  std::vector<int> starts;
  std::vector<int> ends;
};
}  // namespace KyrIntersectionSurSurHooks

/// Intersection of two surfaces within parameter limits and an optional 3D search box.
/// Handled pairs: plane/plane, a plane with a cylinder, a cone, a sphere or a torus (in either
/// order), and two of these elementary surfaces. Two tangent planes (parallel or
/// identical over the limits, by the rule of KyrGeoPlanePair that the identical-surface test and
/// the filters share) give nothing: coincident planes are the business of the identical-surface
/// operator (KyrIdenticalSurSur), which the callers ask first. Two planes at an angle give their
/// common line clipped to both parameter limits and to the search box, widened by the factory's
/// resolution:
/// - a piece longer than the resolution is a curve solution: an intersection curve
///   (KyrIntersectionCurve, one p-line on each plane, one parametrisation from 0 at its start
///   to 1 at its end) whose starting points are numbered 0 (start) and 1 (end);
/// - a piece not longer than the resolution (the limits touch the line at one point) is a point
///   solution when boundary contacts are on (SetBoundaryContacts), nothing otherwise.
/// The planes never give a surface (confusion) solution.
///
/// A plane and a cylinder (KyrIntersectionSurSur_PlaneCylinder.cpp) meet by how the plane stands
/// to the axis, judged over the limits at the factory's resolution:
/// - square to the axis (the plane's distance to the points of a parallel varies by no more than
///   the resolution): the circle of the parallel where the plane cuts the axis. Each arc of it
///   inside both limits and the search box (cut where a coordinate reaches its bound, arcs not
///   longer than the resolution dropped) is a curve solution: a p-line of the cylinder at that
///   height across the arc's angles, and a p-circle of the plane whose angle is the cylinder's
///   angle; the intersection curve's parameter runs from 0 to 1 along the arc (the p-circle is
///   read through the map t -> start + t (end - start) of the angles). The whole turn of a
///   cylinder's full limits is one closed curve (its start and end are one starting point);
/// - along the axis (the plane's distance to the points of a meridian over the cylinder's
///   height limits varies by no more than the resolution): the meridians at the plane's
///   distance from the axis, each clipped to both limits and the search box as the common line
///   of two planes is, a p-line on each surface. Two meridians where the plane cuts the
///   cylinder (transversal curves), one where they are not farther apart than the resolution
///   (the plane touches the cylinder: a tangent curve, sign 3 on both surfaces when the normals
///   go the same way, 4 otherwise, crossing 4 on both), none when the plane passes farther than
///   the resolution from the cylinder;
/// - at any other angle the plane cuts an ellipse: its arcs inside the cylinder's angle and
///   height limits, the plane's limits and the search box (cut as the circle is) are curve
///   solutions, each a p-ellipse of the cylinder (u, v) = (t, v0 + p cos t + q sin t) and a
///   p-circle of the plane (the images of the ellipse's axes), both read through the map
///   t -> start + t (end - start) of the cylinder's angle; nothing when the plane passes farther
///   than the resolution from the cylinder over its height limits.
/// The plane and the cylinder give no surface solution. Where the limits or the search box only
/// touch the circle of a square plane (at one point, or along no more than the resolution, the
/// bounds widened by half the resolution telling where they meet) and boundary contacts are on,
/// the contact is a point solution, as the common line of two planes gives: the angle of the
/// stretch met where the circle comes nearest to every bound; so is a meridian clipped to no
/// more than the resolution, at the middle of its clipped piece; nothing when they are off. The
/// ends of the curve solutions are numbered among the starting points in the order of the
/// curves, the ends of different curves within the resolution of each other taking one number
/// (the arcs that meet at the seam of the cylinder).
///
/// A plane and a cone, a sphere or a torus (KyrIntersectionSurSur_PlaneRevolution.cpp) meet
/// where the answer is made of parallels, meridians or points, judged at the resolution as for
/// the cylinder:
/// - square to the axis (the largest radius over the limits times the plane's tilt from the
///   axis's square not above half the resolution): the parallels at the plane's height, each a
///   p-line of the surface at its v and a p-circle of the plane whose angle is the surface's u,
///   cut as the cylinder's circle is: one for a cone or a sphere, two for a torus (the angles
///   asin(h / r) and pi - asin(h / r)), one tangent circle (sign 3 or 4, crossing 4) where the
///   plane touches the top or the bottom of the tube within the resolution; a point solution
///   (whatever SetBoundaryContacts says) at the apex of a cone or at a pole of a sphere that the
///   plane touches within the resolution, when it lies in the plane's limits and the box;
/// - through the axis (the axis over the surface's heights within the resolution of the plane):
///   the meridians at the two angles where the surface's radial direction lies in the plane:
///   half circles of a sphere (from pole to pole), circles of a torus's tube (p-circles of the
///   plane whose angle is the torus's v), lines of a cone through its apex (p-lines on both),
///   each cut by the limits and the box;
/// - at any other angle (KyrIntersectionSurSur_Conic.cpp) the plane cuts a sphere along a
///   circle about the foot of its centre (a touch point where the radius less the centre's
///   distance is within the resolution; nothing beyond the radius and the resolution), and a
///   cone, when it cuts every line of a nappe (N.g / |g| above the angle tolerance for the lines'
///   directions g), along an ellipse found on the cone's equation, or at the apex alone when it
///   passes through it; through the apex and steeper than the lines by as much, along the two
///   lines through the apex where N.g vanishes. Each conic is cut where it reaches the plane's
///   limits, the surface's heights (R sin v on a sphere) or the search box, and where it crosses
///   the half planes of the surface's angle limits, its turn starting on the seam: an arc per
///   stretch kept, a p-circle of the plane along the images of the conic's half diameters and a
///   p-conic of the surface, read through the same map from the intersection curve's parameter.
///   A conic that comes within the resolution of the axis (the p-conic has no angle there), a
///   parabola, a hyperbola, a plane along a line of the cone, and a torus's section raise
///   KyrGeoOperatorsError kUnsupportedOperands ("KyrIntersectionSurSur::Run"), unless the plane
///   passes apart from the surface's box over its limits, which gives nothing.
///
/// Two cylinders (KyrIntersectionSurSur_Cylinders.cpp) whose axes are parallel (their angle
/// times the larger height extent within the resolution) meet along the lines through the
/// common points of their sections square to the axes: two transversal lines where those points
/// are farther apart than the resolution, one tangent line (sign 3 or 4, crossing 4) where the
/// sections' gap along the line of centres is within it, none otherwise; each line is kept when
/// its angle falls in both angle limits, cut by both height limits and the search box as the
/// meridians are, a p-line of each cylinder. Coincident cylinders give nothing (the
/// identical-surface operator's business). Axes at an angle raise kUnsupportedOperands at the
/// run, unless the axes pass farther apart than the sum of the radii (nothing).
///
/// Two elementary surfaces that are not both cylinders (KyrIntersectionSurSur_Coaxial.cpp) are
/// solved when they share their axis (its directions within the resolution over the surfaces'
/// boxes, the second origin within the resolution of the first axis): their profiles, lines for
/// a cylinder or a cone and circles for a sphere or a torus's tube, meet in a half plane through
/// the axis at points (two where farther apart than the resolution, one tangent where the gap is
/// within it), and each point off the axis, within both v limits (a cone's other nappe left
/// out), is a parallel of both: its arcs within both angle limits (the second's angle read
/// through the frames' turn and handedness) and the search box, a p-line of each surface at its
/// v. Points on the axis (a pole on an apex) give nothing. Two spheres whose centres are apart
/// (every line through a sphere's centre is an axis of it) meet along the circle square to the
/// line of centres, cut and drawn as a plane's conic is with a p-conic on each; one touch point
/// where the distance of the centres is within the resolution of the sum or of the difference of
/// the radii; nothing when they are apart or nested, or concentric with different radii. A
/// sphere whose centre lies on the axis of a cylinder, a cone or a torus square to the sphere's
/// own axis (every line through its centre is an axis of it), meeting it only on the great
/// circle square to that axis (a tangent cylinder of the sphere's radius, a torus touching it
/// along an equator), meets it along a meridian of the sphere: its two halves from pole to pole,
/// each cut by both limits and the search box, a p-line of the sphere at its longitude and of the
/// other at its height. Other surfaces on different axes give nothing when their boxes are apart,
/// else raise kUnsupportedOperands at the run.
///
/// What the closed forms above refuse with kUnsupportedOperands (axes at an angle, surfaces on
/// different axes, a plane's parabola, hyperbola or line of a cone, a conic reaching the axis, a
/// torus's section) is marched instead (KyrIntersectionSurSur_Marched.cpp, KyrMarchedSurSur.h):
/// each branch within both limits, cut at the seams of the closed parameters, is a curve
/// solution of two p-splines (KyrPSpline) read through the map t -> low + t (high - low) of
/// their shared domain; a branch whose box is apart from the search box is left out; the ends
/// are numbered as above, the isolated points where the surfaces touch are point solutions, and
/// a branch along which the surfaces are tangent has the tangent signs and crossing. The run
/// raises kUnsupportedOperands only when the marching fails.
///
/// Sign convention: the curve runs along T = N1 x N2 (N1, N2 the unit normals of surface 1 and
/// surface 2), so that its sign is -1 on surface 1 and +1 on surface 2, the convention of
/// KyrTransversalSignOnFirst (KyrCrossingAndSignature.h), which is set there only. The crossing
/// is 1 (a transversal crossing) on both surfaces.
///
/// Every p-curve of a curve solution runs the way its curve does (its map from the curve's
/// parameter increases), as the engine orders the cuttings of an edge by its p-curve's
/// parameter. An arc of a circle or a conic that runs by decreasing angle is read backwards
/// from its high end `to`: its p-circle, p-ellipse or p-conic is made on axes turned there
/// (KyrGeoAxesBackFrom), its parameter s standing for the angle to - s, through the map
/// t -> t (to - from); the angles named above are then those of the arc before it is turned.
///
/// Use: create with KyrCreateIntersection; SetLimits for each surface (default: the surfaces'
/// own limits); SetSearchBox (optional); SetBoundaryContacts; Prepare (optional: Run calls it);
/// Run; read the points (NextPoint), the curves (NextCurve) and the surfaces (NextSurface);
/// Remove. Any getter read before a successful Run, or without a current solution, raises
/// KyrGeoOperatorsError.
class KyrIntersectionSurSur : public KyrGeoOperator {
 public:
  /// Sign values of a curve solution on one surface.
  static constexpr short kSignPositive = 1;
  static constexpr short kSignNegative = -1;
  /// Crossing value of a transversal curve solution.
  static constexpr short kCrossingTransversal = 1;

  /// The intersection of `surface1` and `surface2` (planes, or a plane and an elementary surface;
  /// other kinds raise
  /// KyrGeoOperatorsError kUnsupportedOperands; null raises kBadArgument), with the factory,
  /// the configuration and the skill value. The surfaces stay the factory's.
  KyrIntersectionSurSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrSurface* surface1, KyrSurface* surface2, int skill);
  ~KyrIntersectionSurSur() override;

  /// Sets the parameter limits of `surface` (one of the two operands, else kBadArgument).
  void SetLimits(const KyrSurface* surface, const KyrSurLimits& limits);
  /// Whether the limits that only touch the common line at one point give a point solution.
  void SetBoundaryContacts(bool on);
  /// Restricts the solutions to `box` (a 3D box; empty: no restriction).
  void SetSearchBox(const KyrMathBox& box);
  /// Settles the inputs of the run: limits not set, or empty, become the surfaces' own limits.
  void Prepare();

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of point solutions.
  int GetNumberOfPoints() const;
  /// Number of curve solutions.
  int GetNumberOfCurves() const;
  /// Number of surface solutions (0 for two planes).
  int GetNumberOfSurfaces() const;

  /// Goes back before the first point solution.
  void BeginningPoint();
  /// Steps to the next point solution; false after the last.
  bool NextPoint();
  /// The current point solution on `surface` (one of the operands): a point on surface owned
  /// by the factory.
  KyrPointOnSurface* GetPoint(const KyrSurface* surface) const;
  /// The parameter of the current point solution on `surface`.
  KyrSurParam GetParam(const KyrSurface* surface) const;

  /// Goes back before the first curve solution.
  void BeginningCurve();
  /// Steps to the next curve solution; false after the last.
  bool NextCurve();
  /// The p-curve of the current curve solution on `surface` (a p-line owned by the factory).
  KyrPCurve* GetPCurve(const KyrSurface* surface) const;
  /// The edge curve of the current curve solution (an intersection curve owned by the factory).
  KyrEdgeCurve* GetEdgeCurve() const;
  /// The sign of the current curve solution on `surface` (see the class comment).
  short GetIntersectionSign(const KyrSurface* surface) const;
  /// The crossing of the current curve solution on `surface` (1).
  short GetIntersectionCrossing(const KyrSurface* surface) const;
  /// The indices among the starting points of the start and of the end of the current curve
  /// solution (equal for a closed curve).
  void GetStartingPointsIndex(int& start, int& end) const;

  /// Goes back before the first surface solution.
  void BeginningSurface();
  /// Steps to the next surface solution; false after the last (the planes give none).
  bool NextSurface();
  /// The boundaries of the current surface solution: its curves, their orientations, the
  /// orientation of the region on each surface and the start and end indices of each curve.
  /// Raises kBadArgument without a current surface solution.
  void GetSurfaceBoundaries(std::vector<KyrEdgeCurve*>& curves, std::vector<short>& orientations,
                            short& orientation1, short& orientation2, std::vector<int>& starts,
                            std::vector<int>& ends) const;

 private:
  struct PointSolution {
    KyrPointOnSurface* onSurface[2];
  };
  using CurveSolution = KyrIntersectionSurSurHooks::Curve;

  /// The planes' own solutions (the class comment).
  void SolvePlanes();
  // KyrIntersectionSurSur_PlaneCylinder.cpp
  /// The solutions of the plane, operand `planeIndex`, and the cylinder, the other operand.
  void SolvePlaneCylinder(int planeIndex);
  /// The circle of the cylinder `cylinderIndex` at height `height`, cut by the limits.
  void SolveParallel(int cylinderIndex, double height);
  /// The point solutions where the circle of SolveParallel touches its bounds (its definition).
  void AddCircleContacts(int cylinderIndex, double height,
                         const std::vector<KyrGeoCircleBound>& bounds,
                         const std::vector<std::pair<double, double>>& curves);
  /// The ellipse (u, v) = (t, v0 + p cos t + q sin t) of the cylinder `cylinderIndex`, cut by the
  /// limits.
  void SolveSection(int cylinderIndex, double v0, double p, double q);
  /// The meridians of the cylinder `cylinderIndex` at the angles `angles`, tangent or not.
  void SolveMeridians(int cylinderIndex, const std::vector<double>& angles, bool tangent);
  // KyrIntersectionSurSur_Cylinders.cpp
  /// The solutions of two cylinders (lines when their axes are parallel).
  void SolveCylinders();
  // KyrIntersectionSurSur_Coaxial.cpp
  /// The solutions of two elementary surfaces, not both cylinders (parallels when they share
  /// their axis).
  void SolveCoaxial();
  /// A sphere and a cylinder, a cone or a torus whose axis passes through the sphere's centre:
  /// square to the sphere's axis, the halves of the meridian where they meet at the centre's
  /// height; for a cylinder or a cone, any other circle where they meet, whatever the sphere's
  /// poles, as a conic of both (SolveConic; tangent where the profiles touch). False, with no
  /// solution added, for any other layout or meeting.
  bool SolveSphereOnAxis();
  // KyrIntersectionSurSur_PlaneRevolution.cpp
  /// A circle of space O + first cos t + second sin t lying on an elementary surface along a
  /// p-line of it: a parallel (u = t at v = fixed) or a meridian (u = fixed, v = t), for t in
  /// [low, high]; tangent when the plane touches the surface all along it.
  struct SurfaceCircle {
    KyrMathPoint centre;
    KyrMathVector first, second;
    bool parallel;
    double fixed, low, high;
    bool tangent;
  };
  /// The solutions of the plane, operand `planeIndex`, and the cone, sphere or torus.
  void SolvePlaneRevolution(int planeIndex);
  /// The plane square to the axis of surface `surfaceIndex` at `height` along it.
  void SolveSquareToAxis(int surfaceIndex, double height);
  /// The plane through the axis of surface `surfaceIndex`: its meridians at `angles`.
  void SolveThroughAxis(int surfaceIndex, const std::vector<double>& angles);
  /// The arcs of `circle` on surface `surfaceIndex` and the plane, cut by the limits.
  void SolveSurfaceCircle(int surfaceIndex, const SurfaceCircle& circle);
  /// The line of the cone `coneIndex` at the angle `u`, cut by the limits.
  void SolveGeneratrix(int coneIndex, double u);
  /// The point solution at `param` of surface `surfaceIndex` and its foot on the plane.
  void AddPointSolution(int surfaceIndex, const KyrSurParam& param);
  // KyrIntersectionSurSur_Conic.cpp
  /// The arcs of the conic `centre` + `a` cos t + `b` sin t lying on both surfaces, cut by the
  /// limits, with a p-circle on a plane and a p-conic on an elementary surface; `tangent` when
  /// the surfaces touch all along it (the arcs then run with t, their codes those of a contact).
  void SolveConic(const KyrMathPoint& centre, const KyrMathVector& a, const KyrMathVector& b,
                  bool tangent = false);
  /// The plane and the sphere `sphereIndex` in general position: a circle or a touch point.
  void SolveSphereSection(int sphereIndex);
  /// The plane and the cone `coneIndex` in general position: an ellipse, the apex, two lines.
  void SolveConeSection(int coneIndex);
  /// Two spheres whose centres are apart: a circle or a touch point.
  void SolveSpheres();
  /// The point solution where the surfaces touch at `point`, when inside both limits.
  void AddTouchPoint(const KyrMathPoint& point);
  // KyrIntersectionSurSur_Marched.cpp
  /// The marched solutions of what the closed forms refuse (KyrMarchedSurSur).
  void SolveMarched();
  /// Adds the curve solution of the p-curves `pcurves` read through `maps` from the parameter of
  /// its intersection curve, with its signs and crossings; its ends are numbered.
  void AddCurveSolution(KyrPCurve* const pcurves[2], const KyrMapX maps[2], const short signs[2],
                        short crossing);
  /// The number among the starting points of the end at `point`.
  int StartingPointOf(const KyrMathPoint& point);
  int IndexOf(const KyrSurface* surface, const char* member) const;
  const KyrIntersectionSurSurHooks::Region& CurrentRegion(const char* member) const;
  const PointSolution& CurrentPoint(const char* member) const;
  const CurveSolution& CurrentCurve(const char* member) const;
  void ClearSolutions();

  KyrSurface* surfaces_[2];
  /// The geometry of each operand that the solvers read: the operand itself, or the cylinder or
  /// torus a rolling-ball fillet lies on (which has the fillet's parameters). The solutions are
  /// made on the operands.
  KyrSurface* shapes_[2];
  KyrSurLimits limits_[2];
  bool limitsSet_[2] = {false, false};
  KyrMathBox searchBox_;
  bool boundaryContacts_ = false;
  std::vector<PointSolution> points_;
  std::vector<CurveSolution> curves_;
  std::vector<KyrIntersectionSurSurHooks::Region> regions_;
  std::vector<KyrMathPoint> startingPoints_;
  int pointCursor_ = -1;
  int curveCursor_ = -1;
  int regionCursor_ = -1;
};

/// Makes the intersection of `surface1` and `surface2` on `factory` with `configuration` and
/// the skill value `skill`; the caller owns it and releases it with Remove. Unsupported
/// surface kinds raise KyrGeoOperatorsError kUnsupportedOperands.
KyrIntersectionSurSur* KyrCreateIntersection(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrSurface* surface1, KyrSurface* surface2, int skill);

/// Test seam of the surface/surface intersection. Two planes meet on an open line at most, while
/// the callers of the operator are written for every answer it may give (a closed curve, whose
/// starting points are one). A test puts an amender of its own after the planes' solving for the
/// runs made while a ScopedAmender lives: it receives the curve solutions the planes gave and may
/// change, add or remove them; the geometry it adds must be the factory's. The operator's
/// argument checks and the reading of the solutions stay its own. Never used outside tests.
namespace KyrIntersectionSurSurHooks {
/// Amends `curves`, the curve solutions of `surface1` and `surface2` within `limits1` and
/// `limits2` (the limits in force), made on `factory`.
using Amender = std::function<void(KyrGeoFactory& factory, KyrSurface* surface1,
                                   const KyrSurLimits& limits1, KyrSurface* surface2,
                                   const KyrSurLimits& limits2, std::vector<Curve>& curves)>;

/// Puts `amender` in place for as long as it lives, then restores the one that was in place
/// before (none: the planes' solutions stand).
class ScopedAmender {
 public:
  explicit ScopedAmender(Amender amender);
  ~ScopedAmender();
  ScopedAmender(const ScopedAmender&) = delete;
  ScopedAmender& operator=(const ScopedAmender&) = delete;

 private:
  Amender previous_;
};

/// Amends `regions`, the surface solutions of `surface1` and `surface2` (none from the planes),
/// as Amender does the curves.
using RegionAmender = std::function<void(
    KyrGeoFactory& factory, KyrSurface* surface1, const KyrSurLimits& limits1, KyrSurface* surface2,
    const KyrSurLimits& limits2, std::vector<Region>& regions)>;

/// Puts `amender` in place for the surface solutions for as long as it lives, then restores
/// the one that was in place before.
class ScopedRegionAmender {
 public:
  explicit ScopedRegionAmender(RegionAmender amender);
  ~ScopedRegionAmender();
  ScopedRegionAmender(const ScopedRegionAmender&) = delete;
  ScopedRegionAmender& operator=(const ScopedRegionAmender&) = delete;

 private:
  RegionAmender previous_;
};

/// Whether a test amender is in place.
bool HasAmender();
}  // namespace KyrIntersectionSurSurHooks
