#pragma once

#include <vector>

#include "KyrGeoOperator.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrGeoStraightCurve;
class KyrPCurve;
class KyrPLine;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Crossing of an edge curve, limited by two of its points on edge curve, with a surface
/// limited by a parameter box, at the factory's resolution. Handled pairs: a straight edge curve
/// (over lines or p-lines on planes; see KyrGeoStraightCurve) and a plane or an elementary
/// surface. With a
/// cylinder (KyrGeoLineCylinder) the solutions are those below with the cylinder's normal for
/// the plane's, its crossing points two (signature by the normal at each) or one where it
/// touches the cylinder (signature 0), and its stretch on the cylinder when it lies on a
/// meridian (a p-line along that meridian); its angle is read in the turn of the limits. With a
/// cone, a sphere or a torus (KyrGeoLineRevolution) its meeting points likewise (transversal ones
/// signed by the normal, tangent ones 0); an edge curve lying on a cone's line through the apex
/// raises kUnsupportedOperands at the run.
/// - An edge curve that crosses the plane inside the box gives one point solution: its point on
///   the edge curve (on the edge curve's reference curve), its surface parameter, and its
///   signature: 1 when the edge curve, in the sense of its parameter, passes from the side
///   opposite to the plane's normal to the side of the normal, -1 the other way. An end of the
///   edge curve lying on the plane is a crossing like any other.
/// - An edge curve that lies in the plane (both ends within the resolution) gives, for its part
///   inside the box longer than the resolution, one curve solution: the p-line of that part on
///   the plane (running in the edge curve's sense), the merged edge curve of the edge curve and
///   that p-line (the edge curve is its reference curve and keeps its parameter; the p-line's
///   orientation there is 1) with its two points at the start and at the end of the part (on
///   both curves), and the two related points on the edge curve itself (GetRelatedInit). The
///   confusion is total (GetTotalConfusion) when the part is the whole limited edge curve. A
///   part not longer than the resolution (the edge curve touching the box at one point) is a
///   point solution of signature 0 (no crossing). A merged curve or a point that the factory
///   refuses raises KyrGeoOperatorsError kBadArgument from Run rather than losing the stretch.
/// - An edge curve parallel to the plane and apart from it, or crossing it outside the box,
///   gives nothing.
/// A line against a plane never makes a mixed solution (a point and a stretch at once):
/// IsMixedSolution answers false, whatever SetMixedSolutionsTreatment asked. Every stretch in
/// the plane is given as a curve solution, whatever SetAllConfusions asked.
///
/// Use: create with KyrCreateCrossingInterEdgeCrvSur; SetAllConfusions and
/// SetMixedSolutionsTreatment (optional); Run; read the points (NextPoint) and the curves
/// (NextCurve); Remove or delete. Reading before a successful Run, or without a current
/// solution, raises KyrGeoOperatorsError.
class KyrCrossingInterEdgeCrvSur : public KyrGeoOperator {
 public:
  /// Signature values of a point solution.
  static constexpr short kSignatureToNormalSide = 1;
  static constexpr short kSignatureFromNormalSide = -1;
  static constexpr short kSignatureNoCrossing = 0;

  /// The crossing of `edgeCurve` between `start` and `end` with `surface` within `limits`
  /// (empty: the surface's own limits). Raises KyrGeoOperatorsError kBadArgument for a null
  /// argument or a point not on the edge curve, kUnsupportedOperands for another pair than a
  /// straight edge curve and a plane or an elementary surface.
  KyrCrossingInterEdgeCrvSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrEdgeCurve* edgeCurve, KyrPointOnEdgeCurve* start,
                             KyrPointOnEdgeCurve* end, KyrSurface* surface,
                             const KyrSurLimits& limits);
  ~KyrCrossingInterEdgeCrvSur() override;

  /// Records whether every confusion is asked for (see the class comment).
  void SetAllConfusions(int on);
  /// Records that mixed solutions are to be treated (see the class comment).
  void SetMixedSolutionsTreatment(int on = 1);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of point solutions.
  int GetNumberOfPoints() const;
  /// Goes back before the first point solution.
  void BeginningPoint();
  /// Steps to the next point solution; false after the last.
  bool NextPoint();
  /// The current point solution on the edge curve (owned by the factory).
  KyrPointOnEdgeCurve* GetPointOnEdgeCurve() const;
  /// The surface parameter of the current point solution. `curve`, when given, must be the edge
  /// curve or one of its curves (the parameter is the same for all; others raise
  /// kBadArgument).
  KyrSurParam GetSurParam(const KyrCurve* curve = nullptr) const;
  /// The signature of the current point solution (see the class comment).
  short GetSignature() const;

  /// Number of curve solutions.
  int GetNumberOfCurves() const;
  /// Goes back before the first curve solution.
  void BeginningCurve();
  /// Steps to the next curve solution; false after the last.
  bool NextCurve();
  /// The merged edge curve of the current curve solution; `first` and `second` receive its
  /// points at the start and at the end of the stretch.
  KyrEdgeCurve* GetEdgeCurve(KyrPointOnEdgeCurve*& first, KyrPointOnEdgeCurve*& second) const;
  /// The p-curve of the current curve solution on the surface (a p-line owned by the factory).
  KyrPCurve* GetPCurve() const;
  /// The points on the given edge curve at the start (`first`) and at the end (`second`) of the
  /// current curve solution.
  void GetRelatedInit(KyrPointOnEdgeCurve*& first, KyrPointOnEdgeCurve*& second) const;
  /// Whether the current curve solution covers the whole limited edge curve.
  bool GetTotalConfusion() const;

  /// Whether the current solution (point or curve) is a mixed solution: always false here.
  bool IsMixedSolution() const;

 private:
  struct PointSolution {
    KyrPointOnEdgeCurve* point;
    KyrSurParam surParam;
    short signature;
  };
  struct CurveSolution {
    KyrEdgeCurve* merged;
    KyrPointOnEdgeCurve* mergedEnds[2];
    KyrPCurve* pcurve;
    KyrPointOnEdgeCurve* related[2];
    bool total;
  };

  /// The solutions of a straight edge curve between `low` and `high` with a cylinder.
  void RunCylinder(const KyrGeoStraightCurve& carrier, double low, double high);
  /// The solutions of a straight edge curve between `low` and `high` with a cone, a sphere or a
  /// torus.
  void RunRevolution(const KyrGeoStraightCurve& carrier, double low, double high);
  // Records the stretch of the edge curve between the two parameters that lies on the surface
  // along `pline` (`total`: the whole of the edge curve's limits).
  void AddStretch(KyrPLine* pline, double exactFrom, double exactTo, bool total);
  const PointSolution& CurrentPoint(const char* member) const;
  const CurveSolution& CurrentCurve(const char* member) const;

  KyrEdgeCurve* edgeCurve_;
  KyrPointOnEdgeCurve* start_;
  KyrPointOnEdgeCurve* end_;
  KyrSurface* surface_;
  // The surface whose closed forms stand for surface_: its host when it lies on one.
  KyrSurface* shape_;
  KyrSurLimits limits_;
  int allConfusions_ = 0;
  int mixedTreatment_ = 0;
  std::vector<PointSolution> points_;
  std::vector<CurveSolution> curves_;
  int pointCursor_ = -1;
  int curveCursor_ = -1;
};

/// Makes the crossing of `edgeCurve` between `start` and `end` with `surface` within `limits`
/// on `factory` with `configuration`; the caller releases it with Remove. Unsupported pairs
/// raise KyrGeoOperatorsError kUnsupportedOperands.
KyrCrossingInterEdgeCrvSur* KyrCreateCrossingInterEdgeCrvSur(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* edgeCurve,
    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, KyrSurface* surface,
    const KyrSurLimits& limits);
