#pragma once

#include <utility>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrMathSetOfPointsND;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// Intersection of two p-curves drawn on one surface, each between two limits. Handled pairs:
/// two p-lines on the same plane or on the same cylinder (the same surface object), a p-line
/// and a p-circle on the same plane, and two p-circles on the same plane that are both circles of
/// space (axes orthogonal and of one length within the rounding), and two p-curves of one
/// cylinder, cone, sphere or torus that are curves of space there
/// (KyrIntersectionPCrvPCrv_Quadric.cpp: p-conics while their map leaves (u, v) as made, the
/// p-ellipses of a cylinder's plane sections, p-lines along parallels, along a sphere's or a
/// torus's meridians and along a cylinder's or a cone's lines; not two p-lines of a cylinder,
/// which the development solves), and any p-curve with a p-spline on one surface
/// (KyrIntersectionPCrvPCrv_Spline.cpp: met in the (u, v) plane by subdividing both curves while
/// their pieces' boxes meet, then Newton's method: crossings, tangent points where the tangents
/// of space are parallel or two places lie within tau, and a confusion per stretch longer than
/// tau along which the gap stays steady within tau; the sign of a crossing is read from the
/// tangents in (u, v), oriented as Su x Sv); other pairs are refused when the operator is made. On a
/// cylinder, a cone, a sphere or a torus the curves are met in space: a conic meets the other conic's plane (two crossings, one tangent point where the
/// chord between them is within tau), a line meets a conic's plane, two lines of a cone meet at
/// the apex, each place kept within both limits with tau of slack; two conics of one plane are
/// one conic of the surface, whose arcs give a confusion per overlap longer than tau and a
/// tangent point per shorter contact (a shared end), as two p-circles of one plane do (on a
/// torus, whose sections by such planes are two circles, two circles of one plane that are not
/// one are apart, and a meridian and a parallel always cross); two lines
/// along each other (one line of a cone) are met as two segments of space, as two p-lines of a
/// plane are: a confusion where they overlap over more than tau, a tangent point where they only
/// touch (a shared end). Two circles give their crossings (two where the points are farther
/// apart than tau), one tangent point where their gap along the line of centres is within tau,
/// and, on one circle (centres and radii within tau), each stretch of their arcs that overlaps
/// over more than tau as a confusion and each shorter contact, as at a shared end, as a tangent
/// point (signature by the sense of the tangents). A p-line
/// and a p-circle give their crossings (two, by the tangential tolerance along the p-line) or one
/// tangent point where the crossings are closer than tau or the p-line passes outside within tau
/// of the arc, each within both limits (tau of slack, then put on a limit within tau as below);
/// they never make a confusion. On a cylinder the segments are those of its
/// development, (R u, v), where a p-line is straight with its own length (a helix, a parallel or
/// a meridian): the solutions are found there as on a plane, and the ends of a p-line at the two
/// sides of the seam are not near each other. Lengths are those of space: the resolution r of the
/// factory and the tangential tolerance (r unless SetTangentialTolerance changes it), written tau
/// below.
///
/// Solutions, in three lists read in this order, by the near-stretch rule of the curve/curve
/// operators in space (KyrGeoSegmentIntersection, run on the two segments in space within tau),
/// so that the same segments as 3D lines give the same kind of solution and the same places:
/// - confusions: the two segments run together (the sine of their angle times the longer
///   length not above tau; see SetStabilizeConfusions for the other case) and the stretch of
///   the first segment that faces the second one and lies within tau of it is longer than tau.
///   A confusion runs from its lower parameter on curve 1 (its start) to its higher (its end);
///   its parameters on curve 2 stand at the same two places, so that they decrease when the
///   curves run in opposite senses;
/// - points: otherwise, the segments meet when they come within tau of each other: at their
///   crossing, or at the nearest points of the two segments (a contact at an end), or, for two
///   segments running together whose near stretch is not longer than tau, at the middle of that
///   stretch;
/// - mixed solutions (a stretch on one curve that is a point on the other): two segments of one
///   plane never give one, so this list stays empty for p-lines.
/// A solution whose place on a curve is within tau of one of that curve's limits is put exactly
/// on that limit (the nearer one). Every intersection segment of two faces' boxes ends on a face
/// boundary: such contacts come out at the limit itself, and when the operator was made from
/// points, the point of that limit is the very object the caller gave (GetPointOnEdgeCurve,
/// GetConfusionStartPoint, GetConfusionEndPoint answer it), so that the caller can recognise
/// its own vertices by identity.
///
/// Signature and crossing codes of a point solution, one of each per curve (they are not the
/// surface signs of KyrIntersectionSurSur). They describe the two curves' supports at the point,
/// each tangent taken in the sense of its curve's parameter (or of its edge curve, for the
/// OnEdgeCurve readers), whether or not the point is at a limit; the caller learns about limits
/// from the points and from IsIsolatedExtremityPoint. With c = (T1 x T2) . N (N the surface's
/// Su x Sv, that is the orientation of its (u, v) plane):
/// - crossing of the supports (segments that do not run together by the rule above): signature
///   kSignPositive (1, "+") on curve 1 when c > 0 (curve 2 passes from the right of curve 1 to
///   its left) and kSignNegative (2, "-") otherwise; curve 2 always gets the other one of the
///   two; crossing kCrossingTransversal (1, ".T.") on both;
/// - tangent supports (a touch of two segments that run together): signature kSignSameDirection
///   (3, ">>") on both when T1 . T2 > 0, kSignOppositeDirection (4, "<>") otherwise; crossing
///   kCrossingTangent (4, ".F.": tangent without crossing) on both;
/// - a curve whose stretch between its limits is shorter than the length epsilon has no
///   tangent: kSignUnknown (5, ".?.") and kCrossingUnknown (5) on both.
/// The codes 2 and 3 of the crossing (".F+.", ".F-.": tangent supports that cross towards one
/// side) and 6 (".0.") are not given by straight curves. These pairs are the ones that the
/// engine's configuration tables decode: a signature 1 or 2 goes with crossing 1, a signature
/// 3 or 4 with a tangent crossing (2 to 5), 5 with anything.
///
/// Use: create with KyrCreateIntersection or KyrCreateIntersectionNoCheck (from the start and
/// end points of each curve) or KyrCreateIntersection (from limits); configure; Run; walk the
/// point solutions (NextPoint), the mixed ones (NextMixed) and the confusions (NextConfusion);
/// Remove. Any getter read before a successful Run, or without a current solution, raises
/// KyrGeoOperatorsError.
class KyrIntersectionPCrvPCrv : public KyrGeoOperator {
 public:
  /// Signature codes of a point solution on one curve (see the class comment).
  static constexpr short kSignPositive = 1;
  static constexpr short kSignNegative = 2;
  static constexpr short kSignSameDirection = 3;
  static constexpr short kSignOppositeDirection = 4;
  static constexpr short kSignUnknown = 5;
  static constexpr short kSignDegenerate = 6;
  /// Crossing codes of a point solution on one curve (see the class comment).
  static constexpr short kCrossingTransversal = 1;
  static constexpr short kCrossingTangentToPositive = 2;
  static constexpr short kCrossingTangentToNegative = 3;
  static constexpr short kCrossingTangent = 4;
  static constexpr short kCrossingUnknown = 5;
  static constexpr short kCrossingDegenerate = 6;

  /// The intersection of `pcurve1` between the points `start1` and `end1` with `pcurve2`
  /// between `start2` and `end2`, with the factory, the configuration and the skill value. Each
  /// point must answer a parameter on its p-curve (a point on an edge curve that holds the
  /// p-curve); the limits of a curve are the two parameters, in either order. With `check`,
  /// each point must also stand within the resolution of its p-curve's point at that parameter.
  /// Raises KyrGeoOperatorsError kBadArgument for a null operand, a point without parameter on
  /// its p-curve or a failed check, kUnsupportedOperands for another pair than those of the class
  /// comment.
  KyrIntersectionPCrvPCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          KyrPointOnEdgeCurve* start1, KyrPointOnEdgeCurve* end1,
                          KyrPCurve* pcurve1, KyrPointOnEdgeCurve* start2,
                          KyrPointOnEdgeCurve* end2, KyrPCurve* pcurve2, int skill, bool check);
  /// The intersection of `pcurve1` within `limits1` with `pcurve2` within `limits2`. Without
  /// points, the edge-curve readers refuse every edge curve but the ones that hold the p-curves,
  /// and the solutions at a limit are new points. Raises as the constructor above.
  KyrIntersectionPCrvPCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          KyrPCurve* pcurve1, const KyrCrvLimits& limits1, KyrPCurve* pcurve2,
                          const KyrCrvLimits& limits2, int skill);
  ~KyrIntersectionPCrvPCrv() override;

  /// Sets the tangential tolerance tau (a length, see the class comment); a value that is not
  /// positive raises KyrGeoOperatorsError kBadArgument.
  void SetTangentialTolerance(double tolerance);
  /// With `on`, two segments that do not run together also make a confusion when
  /// their whole common stretch (the part of the second segment over the first one's limits)
  /// lies within tau of the first segment and is longer than r on both: a short segment lying
  /// along another within the tolerance then gives a stable confusion instead of a crossing
  /// point whose place would hang on the last digits. Off by default.
  void SetStabilizeConfusions(bool on);
  /// Drops the point solutions that stand within `toleranceA` of `pointA` or within
  /// `toleranceB` of `pointB` (either point may be null): extremities of the second curve that
  /// the caller already knows to lie on the first one are not returned again. Confusions are
  /// kept. A negative tolerance raises KyrGeoOperatorsError kBadArgument.
  void SetNoTangentialExtremitySolution(const KyrPointOnEdgeCurve* pointA, double toleranceA,
                                        const KyrPointOnEdgeCurve* pointB, double toleranceB);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of point solutions.
  int GetNumberOfPoints() const;
  /// Goes back before the first point solution.
  void BeginningPoint();
  /// Steps to the next point solution; false after the last.
  bool NextPoint();
  /// The current point solution as a point on `edgeCurve` placed on `pcurve`, the p-curve of
  /// curve `index` (1 or 2). At a limit of the curve, the point of that limit given at creation
  /// when it lies on `edgeCurve`; otherwise a point made by the factory (the same object on
  /// every call with the same edge curve). Raises kBadArgument for an index other than 1 or 2,
  /// a p-curve that is not that curve, or an edge curve that does not hold it.
  KyrPointOnEdgeCurve* GetPointOnEdgeCurve(KyrEdgeCurve* edgeCurve, KyrPCurve* pcurve, int index);
  /// The parameter of the current point solution on `pcurve` (one of the two p-curves, else
  /// kBadArgument).
  KyrCrvParam GetCurveParam(const KyrPCurve* pcurve) const;
  /// The signature of the current point solution on `pcurve` (one of the two p-curves).
  short GetPointSignature(const KyrPCurve* pcurve) const;
  /// The crossing of the current point solution on `pcurve` (one of the two p-curves).
  short GetPointCrossing(const KyrPCurve* pcurve) const;
  /// The signature of the current point solution on the side of `edgeCurve`, an edge curve that
  /// holds p-curve 1 (then side 1) or p-curve 2 (side 2), else kBadArgument. Each tangent is
  /// taken in the sense of its side's edge curve: `edgeCurve` for the asked side, the edge curve
  /// of the points given at creation for the other one (its p-curve's sense without points).
  short GetPointSignatureOnEdgeCurve(const KyrEdgeCurve* edgeCurve) const;
  /// The crossing of the current point solution on the side of `edgeCurve` (as above).
  short GetPointCrossingOnEdgeCurve(const KyrEdgeCurve* edgeCurve) const;
  /// Whether the current point solution is an isolated point at an extremity: it lies at a
  /// limit of either curve (no confusion ever ends at a point solution of straight curves).
  bool IsIsolatedExtremityPoint() const;

  /// Number of mixed solutions (0 for p-lines).
  int GetNumberOfMixed() const;
  /// Goes back before the first mixed solution.
  void BeginningMixed();
  /// Steps to the next mixed solution; false after the last.
  bool NextMixed();
  /// The start of the current mixed solution on curve `index` (arguments as for
  /// GetPointOnEdgeCurve). Raises kBadArgument without a current mixed solution.
  KyrPointOnEdgeCurve* GetStartMixedSolution(KyrEdgeCurve* edgeCurve, KyrPCurve* pcurve, int index);
  /// The end of the current mixed solution on curve `index` (as above).
  KyrPointOnEdgeCurve* GetEndMixedSolution(KyrEdgeCurve* edgeCurve, KyrPCurve* pcurve, int index);

  /// Number of confusion solutions.
  int GetNumberOfConfusions() const;
  /// Goes back before the first confusion.
  void BeginningConfusion();
  /// Steps to the next confusion; false after the last.
  bool NextConfusion();
  /// The start of the current confusion on curve `index` (arguments and rules as for
  /// GetPointOnEdgeCurve).
  KyrPointOnEdgeCurve* GetConfusionStartPoint(KyrEdgeCurve* edgeCurve, KyrPCurve* pcurve,
                                              int index);
  /// The end of the current confusion on curve `index` (as above).
  KyrPointOnEdgeCurve* GetConfusionEndPoint(KyrEdgeCurve* edgeCurve, KyrPCurve* pcurve, int index);
  /// The limits of the current confusion on `pcurve` (one of the two p-curves).
  KyrCrvLimits GetConfusionLimits(const KyrPCurve* pcurve) const;
  /// The parameter mapping of the current confusion: a new set of dimension 2 whose points are
  /// (parameter on curve 1, parameter on curve 2) at its start and at its end. The caller owns
  /// it (delete): it outlives the operator, which the callers release before their confused
  /// edges let go of the mapping.
  KyrMathSetOfPointsND* GetParamMapping() const;

 private:
  struct Side {
    KyrPCurve* pcurve = nullptr;
    double low = 0.0;
    double high = 0.0;
    KyrPointOnEdgeCurve* lowPoint = nullptr;
    KyrPointOnEdgeCurve* highPoint = nullptr;
    KyrEdgeCurve* edgeCurve = nullptr;
  };
  /// One place of a solution on both curves: the parameters, which limit it stands on (-1 low,
  /// 1 high, 0 none) and the points on edge curve already made for it.
  struct Place {
    double param[2] = {0.0, 0.0};
    short limit[2] = {0, 0};
    std::vector<std::pair<const KyrEdgeCurve*, KyrPointOnEdgeCurve*>> made[2];
  };
  enum class Contact { kTransversal, kTangent, kUnknown };
  struct PointSolution {
    Place place;
    Contact contact = Contact::kUnknown;
    double cross = 0.0;
    double dot = 0.0;
  };
  struct Stretch {
    Place start;
    Place end;
  };

  void CheckOperands(const char* creator) const;
  /// The point of side `side` at its parameter `t` in the flat picture the segments are
  /// intersected in (see the class comment).
  KyrMathPoint FlatPoint(int side, double t) const;
  /// The length of side `side` between its limits.
  double LengthOf(int side) const;
  /// The solutions of the p-line of side `lineSide` and the p-circle of the other side, on one
  /// plane of normal `normal`, at the tangential tolerance `tolerance`.
  void RunLineCircle(int lineSide, const KyrMathVector& normal, double tolerance);
  /// Two p-circles of one plane (see the class comment).
  void RunCircleCircle(const KyrMathVector& normal, double tolerance);
  /// Adds the point solution at the angles t1, t2 of the two p-circles (tangent or crossing).
  void AddCirclePoint(double t1, double t2, bool tangent, const KyrMathVector& normal);
  /// The two sides as straight segments between their ends of the flat picture (ends_), under
  /// the near-stretch rule of the curve/curve operators in space: two p-lines of a plane or of a
  /// cylinder's development, and two lines of a cone along each other; `normal` signs the
  /// crossings.
  void RunSegments(const KyrMathVector& normal, double tolerance, double resolution,
                   double epsilon);
  // KyrIntersectionPCrvPCrv_Spline.cpp
  /// Whether one of the two p-curves is a p-spline: the pair is solved in the surface's (u, v)
  /// plane by RunInParamPlane.
  static bool IsSplinePair(const KyrPCurve* first, const KyrPCurve* second);
  /// Whether one p-curve is a p-line of a cylinder or a cone and the other is not a p-line, a
  /// pair that RunOnQuadric does not read in space: it is solved by RunInParamPlane.
  static bool IsLineOnRevolutionPair(const KyrPCurve* first, const KyrPCurve* second);
  /// Two p-curves of one surface, one of them at least a p-spline or an ellipse of a plane, met
  /// in the (u, v) plane (the class comment).
  void RunInParamPlane(double tolerance);
  // KyrIntersectionPCrvPCrv_Quadric.cpp
  /// Whether the two p-curves are curves of space of a cylinder, a cone, a sphere or a torus
  /// that RunOnQuadric solves.
  static bool IsOnQuadricPair(const KyrPCurve* first, const KyrPCurve* second);
  /// Two p-curves of a cylinder, a cone, a sphere or a torus read as curves of space (the class
  /// comment).
  void RunOnQuadric(double tolerance);
  /// Adds the point solution at the parameters t1, t2 of the two p-curves.
  void AddQuadricPoint(double t1, double t2, bool tangent);
  /// The turn of `angle` in [low, high] widened by `slack` (moved into it); false when none.
  static bool AngleInArcOf(double angle, double low, double high, double slack, double& t);
  int SideOf(const KyrPCurve* pcurve, const char* member) const;
  int SideOf(const KyrEdgeCurve* edgeCurve, const char* member) const;
  short Orientation(int side, const KyrEdgeCurve* edgeCurve) const;
  const PointSolution& CurrentPoint(const char* member) const;
  const Stretch& CurrentMixed(const char* member) const;
  const Stretch& CurrentConfusion(const char* member) const;
  void MoveCrossingOntoNearEnd(const KyrMathVector& span1, const KyrMathVector& span2,
                               double tolerance, double& ratio1, double& ratio2) const;
  KyrPointOnEdgeCurve* PointOf(Place& place, KyrEdgeCurve* edgeCurve, KyrPCurve* pcurve, int index,
                               const char* member);
  Place MakePlace(double ratio1, double ratio2) const;
  bool StabilizedStretch(const KyrMathVector& span1, double length1, double length2,
                         const KyrMathVector& normal, double tolerance, double resolution,
                         double epsilon, Stretch& stretch) const;
  short SignatureOf(const PointSolution& point, int side, double flip) const;
  static short CrossingOf(const PointSolution& point);
  bool IsDropped(const KyrMathPoint& position) const;
  void ClearSolutions();

  Side sides_[2];
  double tangentialTolerance_ = 0.0;
  bool stabilize_ = false;
  const KyrPointOnEdgeCurve* dropped_[2] = {nullptr, nullptr};
  double droppedTolerance_[2] = {0.0, 0.0};
  KyrMathPoint ends_[2][2];
  double lengths_[2] = {0.0, 0.0};
  std::vector<PointSolution> points_;
  std::vector<Stretch> mixed_;
  std::vector<Stretch> confusions_;
  int pointCursor_ = -1;
  int mixedCursor_ = -1;
  int confusionCursor_ = -1;
};

/// Makes the intersection of `pcurve1` between `start1` and `end1` with `pcurve2` between
/// `start2` and `end2`, checking that each point stands on its p-curve (see the constructor);
/// the caller owns it and releases it with Remove. Raises KyrGeoOperatorsError as the
/// constructor.
KyrIntersectionPCrvPCrv* KyrCreateIntersection(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* start1,
    KyrPointOnEdgeCurve* end1, KyrPCurve* pcurve1, KyrPointOnEdgeCurve* start2,
    KyrPointOnEdgeCurve* end2, KyrPCurve* pcurve2, int skill);
/// The same without the check that each point stands on its p-curve: the points are only asked
/// for their parameters.
KyrIntersectionPCrvPCrv* KyrCreateIntersectionNoCheck(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* start1,
    KyrPointOnEdgeCurve* end1, KyrPCurve* pcurve1, KyrPointOnEdgeCurve* start2,
    KyrPointOnEdgeCurve* end2, KyrPCurve* pcurve2, int skill);
/// Makes the intersection of `pcurve1` within `limits1` with `pcurve2` within `limits2`; the
/// caller releases it with Remove. Raises KyrGeoOperatorsError as the constructor.
KyrIntersectionPCrvPCrv* KyrCreateIntersection(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrPCurve* pcurve1, const KyrCrvLimits& limits1,
                                               KyrPCurve* pcurve2, const KyrCrvLimits& limits2,
                                               int skill);
