/*
 * Decides whether a point lies on a plane by taking its foot in the plane's parameters, pulling
 * that foot into the limits when they count, and measuring the distance left. The constructor vets
 * the operands, the setters call ResetRun, and RunOperator fills the solution list that the
 * getters read. Callers therefore set the inputs, run, step with Next and only then read a
 * solution. A solver installed through the hooks takes the place of the plane's computation.
 */
#include "KyrInclusionPtSur.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrGeoFactory.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrPointOnSurface.h"

namespace {

// The test solver in place, empty for the plane's own.
KyrInclusionPtSurHooks::Solver& TestSolver() {
  // One solver shared by all operators of the program, built on the first call.
  static KyrInclusionPtSurHooks::Solver solver;
  return solver;
}

}  // namespace

namespace KyrInclusionPtSurHooks {

// The solver in place is moved out before the new one goes in, otherwise it would be lost. Nested
// scopes must end in the reverse order of their creation for the right solver to come back.
ScopedSolver::ScopedSolver(Solver solver) : previous_(std::move(TestSolver())) {
  TestSolver() = std::move(solver);
}

ScopedSolver::~ScopedSolver() { TestSolver() = std::move(previous_); }

bool HasSolver() { return static_cast<bool>(TestSolver()); }

}  // namespace KyrInclusionPtSurHooks

KyrInclusionPtSur::KyrInclusionPtSur(KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration,
                                     const KyrMathPoint& point, KyrSurface* surface,
                                     double tolerance, int withLimits, int skill)
    : KyrGeoOperator(factory, configuration, "KyrInclusionPtSur", skill),
      point_(point),
      surface_(surface),
      tolerance_(tolerance),
      withLimits_(withLimits != 0) {
  if (!factory || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateInclusion");
  // RunOperator casts to KyrPlane without a test and relies on this check. It applies even when a
  // test solver is in place.
  if (!dynamic_cast<KyrPlane*>(surface)) ThrowUnsupportedOperands("KyrCreateInclusion");
}

KyrInclusionPtSur::~KyrInclusionPtSur() = default;

KyrInclusionPtSur* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathPoint& point, KyrSurface* surface,
                                      double tolerance, int withLimits, int skill) {
  return new KyrInclusionPtSur(factory, configuration, point, surface, tolerance, withLimits,
                               skill);
}

KyrInclusionPtSur* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrPoint* point, KyrSurface* surface, double tolerance,
                                      int withLimits, int skill) {
  return new KyrInclusionPtSur(factory, configuration,
                               KyrGeoMeasureTools::PositionOf(point, "KyrCreateInclusion"), surface,
                               tolerance, withLimits, skill);
}

void KyrInclusionPtSur::SetLimits(const KyrSurLimits& limits) {
  limits_ = limits;
  ResetRun();
}

void KyrInclusionPtSur::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

double KyrInclusionPtSur::GetTolerance() const {
  // A tolerance below the factory resolution is raised to it: 0.0001 asked with a resolution of
  // 0.001 works as 0.001. The stored value stays as given.
  return std::max(tolerance_, GetFactory()->GetResolution());
}

void KyrInclusionPtSur::SetPoint(const KyrMathPoint& point) {
  point_ = point;
  ResetRun();
}

// The foot of the point on the plane, moved into the limits when they count; a solution when
// the point lies within the tolerance of it.
int KyrInclusionPtSur::RunOperator() {
  solutions_.Clear();
  const double tolerance = GetTolerance();
  if (const KyrInclusionPtSurHooks::Solver& solver = TestSolver()) {
    KyrSurLimits limits;
    if (withLimits_) {
      limits = limits_;
      // Empty limits stand for limits not set, so the surface's own are used. Working on a copy
      // leaves limits_ empty for the next run.
      if (limits.IsEmpty()) surface_->GetLimits(limits);
    }
    solver(point_, *surface_, tolerance, limits, solutions_);
    return 0;
  }
  const auto& plane = static_cast<const KyrPlane&>(*surface_);
  KyrSurParam foot;
  plane.InvertPoint(point_, foot);
  if (withLimits_) {
    KyrSurLimits limits = limits_;
    if (limits.IsEmpty()) surface_->GetLimits(limits);
    // A foot outside the limits by more than the tolerance ends the run with no solution, which
    // still answers 0 because it is not a failure.
    if (!limits.IsContaining(foot, tolerance)) return 0;
    foot = KyrGeoPlaneFrame::ClampInto(foot, limits);
  }
  // The distance is taken from the clamped foot, so an offset along the plane counts too. With
  // lengths as parameters, a limit of 10 and a tolerance of 0.001, a point at u = 10.0005 and
  // 0.0009 above the plane passes the limits test, but is 0.00103 from the foot at 10 and gives no
  // solution.
  const double distance = point_.DistanceTo(plane.EvalPoint(foot));
  if (distance <= tolerance) solutions_.Add(foot, distance);
  return 0;
}

int KyrInclusionPtSur::GetNumberOfPoints() const {
  RequireRun("KyrInclusionPtSur::GetNumberOfPoints");
  return solutions_.Count();
}

void KyrInclusionPtSur::Beginning() { solutions_.Beginning(); }

bool KyrInclusionPtSur::Next() {
  RequireRun("KyrInclusionPtSur::Next");
  return solutions_.Next();
}

const KyrInclusionPtSur::Solution& KyrInclusionPtSur::Current(const char* member) const {
  // Checked first, so that a read before Run is reported under the name of the getter called.
  RequireRun(member);
  return solutions_.Current(member);
}

KyrSurParam KyrInclusionPtSur::GetSurParam() const {
  return Current("KyrInclusionPtSur::GetSurParam").param;
}

double KyrInclusionPtSur::GetDistance() const {
  return Current("KyrInclusionPtSur::GetDistance").distance;
}

KyrMathPoint KyrInclusionPtSur::GetMathPoint() const {
  // This is the foot on the surface, not the point that was tested.
  return surface_->EvalPoint(Current("KyrInclusionPtSur::GetMathPoint").param);
}

KyrPointOnSurface* KyrInclusionPtSur::GetPoint() const {
  const Solution& solution = Current("KyrInclusionPtSur::GetPoint");
  return GetFactory()->CreatePointOnSurface(surface_, solution.param);
}
