#pragma once

#include <functional>

#include "KyrGeoOperator.h"
#include "KyrGeoPointSolutions.h"
#include "KyrMathPoint.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrElementarySurface;
class KyrGeoFactory;
class KyrPoint;
class KyrPointOnSurface;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Inclusion of a point in a surface: the points of the surface within the tolerance of the
/// given point. Handled surfaces: the plane and the elementary surfaces (cylinder, cone, sphere,
/// torus). On a plane the one candidate is the foot of the point; it is a
/// solution when the point is not farther than the tolerance from the plane and, when the limits
/// are taken into account, when the foot lies in the limits widened by the tolerance. A foot found
/// outside the limits within the tolerance is moved onto their border, and the distance is then
/// measured to that border point. On an elementary surface the foot is the nearest point; its
/// angles count up to whole turns, so that each value of the foot in the widened limits is a
/// candidate (a point on the seam of a whole turn gives two solutions, at both ends); a foot on
/// the axis takes the angle of the limits nearest to its own.
///
/// The limit flag of the creation: 1 takes the limits into account (those of SetLimits, else the
/// surface's own); 0 looks on the whole surface (the limits are kept but not used).
///
/// Use: create with KyrCreateInclusion; SetLimits, SetTolerance, SetPoint (optional); Run; step
/// through the solutions (Beginning, Next) and read each (GetSurParam, GetDistance, GetMathPoint,
/// GetPoint); Remove. Reading before a successful Run or without a current solution raises
/// KyrGeoOperatorsError kNotRun or kBadArgument.
class KyrInclusionPtSur : public KyrGeoOperator {
 public:
  /// The inclusion of `point` in `surface` within `tolerance` (at least the factory's
  /// resolution is used), `withLimits` 1 or 0 (see the class comment). A null factory or surface
  /// raises KyrGeoOperatorsError kBadArgument, another kind of surface kUnsupportedOperands.
  KyrInclusionPtSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    const KyrMathPoint& point, KyrSurface* surface, double tolerance,
                    int withLimits, int skill);
  ~KyrInclusionPtSur() override;

  /// Sets the parameter limits of the surface (empty: the surface's own).
  void SetLimits(const KyrSurLimits& limits);
  /// Sets the tolerance, a length (raised to the factory's resolution when smaller).
  void SetTolerance(double tolerance);
  /// The tolerance used by the run.
  double GetTolerance() const;
  /// Replaces the point.
  void SetPoint(const KyrMathPoint& point);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of solutions (0 or 1 on a plane; as many as a test solver gives, see
  /// KyrInclusionPtSurHooks).
  int GetNumberOfPoints() const;
  /// Goes back before the first solution.
  void Beginning();
  /// Steps to the next solution; false after the last.
  bool Next();
  /// The surface parameter of the current solution.
  KyrSurParam GetSurParam() const;
  /// The distance from the point to the current solution.
  double GetDistance() const;
  /// The position of the current solution.
  KyrMathPoint GetMathPoint() const;
  /// A new point on the surface at the current solution, made in the factory (which holds it;
  /// the caller removes it when done); null when the factory refuses it.
  KyrPointOnSurface* GetPoint() const;

 private:
  using Solution = KyrGeoPointSolutions<KyrSurParam>::Solution;
  const Solution& Current(const char* member) const;
  // The run on an elementary surface (see the class comment).
  void RunOnElementary(const KyrElementarySurface& surface, double tolerance);

  KyrMathPoint point_;
  KyrSurface* surface_;
  double tolerance_;
  bool withLimits_;
  KyrSurLimits limits_;
  KyrGeoPointSolutions<KyrSurParam> solutions_;
};

/// Makes the inclusion of `point` in `surface` within `tolerance` on `factory` with
/// `configuration`; `withLimits` is the limit flag (see KyrInclusionPtSur), `skill` the skill
/// value. The caller releases it with Remove. Errors: see the constructor.
KyrInclusionPtSur* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathPoint& point, KyrSurface* surface,
                                      double tolerance, int withLimits, int skill);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrInclusionPtSur* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrPoint* point, KyrSurface* surface, double tolerance,
                                      int withLimits, int skill);

/// Test seam of the inclusion. The only surface this platform has, the plane, gives at most one
/// solution, while the callers of the inclusion are written for several (a point at equal
/// distance from two sheets of a surface). A test puts a solver of its own in place of the
/// plane's for the runs made while a ScopedSolver lives; the operator's argument checks, its
/// tolerance and the reading of the solutions stay its own. Never used outside tests.
namespace KyrInclusionPtSurHooks {
/// Fills `solutions` (empty on entry) for the inclusion of `point` in `surface` within
/// `tolerance` (already raised to the resolution); `limits` are the limits in force, empty when
/// the run looks on the whole surface.
using Solver = std::function<void(const KyrMathPoint& point, const KyrSurface& surface,
                                  double tolerance, const KyrSurLimits& limits,
                                  KyrGeoPointSolutions<KyrSurParam>& solutions)>;

/// Puts `solver` in place of the plane's own for as long as it lives, then restores the solver
/// that was in place before (none: the plane's).
class ScopedSolver {
 public:
  explicit ScopedSolver(Solver solver);
  ~ScopedSolver();
  ScopedSolver(const ScopedSolver&) = delete;
  ScopedSolver& operator=(const ScopedSolver&) = delete;

 private:
  Solver previous_;
};

/// Whether a test solver is in place.
bool HasSolver();
}  // namespace KyrInclusionPtSurHooks
