#include "KyrInclusionPtSur.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "KyrElementarySurface.h"
#include "KyrGeoFactory.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrHostedSurface.h"
#include "KyrMathConstants.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrWithinResolution.h"

namespace {

// The test solver in place, empty for the plane's own.
KyrInclusionPtSurHooks::Solver& TestSolver() {
  static KyrInclusionPtSurHooks::Solver solver;
  return solver;
}

}  // namespace

namespace KyrInclusionPtSurHooks {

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
  // A surface on a host (a round, a draft) is measured on its host, whose parameters it has.
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface);
  if (!dynamic_cast<const KyrPlane*>(shape) && !dynamic_cast<const KyrElementarySurface*>(shape))
    ThrowUnsupportedOperands("KyrCreateInclusion");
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
      if (limits.IsEmpty()) surface_->GetLimits(limits);
    }
    solver(point_, *surface_, tolerance, limits, solutions_);
    return 0;
  }
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface_);
  if (const auto* elementary = dynamic_cast<const KyrElementarySurface*>(shape)) {
    RunOnElementary(*elementary, tolerance);
    return 0;
  }
  const auto& plane = static_cast<const KyrPlane&>(*shape);
  KyrSurParam foot;
  plane.InvertPoint(point_, foot);
  if (withLimits_) {
    KyrSurLimits limits = limits_;
    if (limits.IsEmpty()) surface_->GetLimits(limits);
    if (!limits.IsContaining(foot, KyrWithinResolution::Reach(tolerance))) return 0;
    foot = KyrGeoPlaneFrame::ClampInto(foot, limits);
  }
  const double distance = point_.DistanceTo(plane.EvalPoint(foot));
  if (KyrWithinResolution::IsWithin(distance, tolerance)) solutions_.Add(foot, distance);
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
  return surface_->EvalPoint(Current("KyrInclusionPtSur::GetMathPoint").param);
}

KyrPointOnSurface* KyrInclusionPtSur::GetPoint() const {
  const Solution& solution = Current("KyrInclusionPtSur::GetPoint");
  return GetFactory()->CreatePointOnSurface(surface_, solution.param);
}

// The foot of the point on an elementary surface is its nearest point. Its angles are known up
// to whole turns: each value of the foot that falls in the limits, widened by the tolerance
// turned into parameter lengths at the foot, is a solution once moved into them (a point on the
// seam of a whole turn is found at both ends). A foot on the axis (a pole, an apex) has no angle
// of its own: it is taken at the angle of the limits nearest to its own.
void KyrInclusionPtSur::RunOnElementary(const KyrElementarySurface& surface, double tolerance) {
  KyrSurParam foot;
  surface.InvertPoint(point_, foot);
  if (!withLimits_) {
    const double distance = point_.DistanceTo(surface.EvalPoint(foot));
    if (distance <= tolerance) solutions_.Add(foot, distance);
    return;
  }
  KyrSurLimits limits = limits_;
  if (limits.IsEmpty()) surface_->GetLimits(limits);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  KyrMathVector du, dv;
  surface.EvalFirstDerivatives(foot, du, dv);
  const double turn = 2.0 * KyrPI;
  // The parameter lengths of the tolerance; an angle that covers no length takes any value.
  const bool anyU = du.Norm() <= tolerance;
  const double slackU = anyU ? 0.0 : tolerance / du.Norm();
  const double slackV = dv.Norm() > 0.0 ? tolerance / dv.Norm() : 0.0;
  auto values = [turn](double value, double low, double high, double slack, bool periodic) {
    std::vector<double> found;
    if (!periodic) {
      if (value >= low - slack && value <= high + slack) found.push_back(value);
      return found;
    }
    const double first = value + turn * std::ceil((low - slack - value) / turn);
    for (double a = first; a <= high + slack && found.size() < 8; a += turn) found.push_back(a);
    return found;
  };
  std::vector<double> us = values(foot.GetU(), lowU, highU, slackU, true);
  if (anyU && us.empty()) us.push_back(std::clamp(foot.GetU(), lowU, highU));
  const std::vector<double> vs =
      values(foot.GetV(), lowV, highV, slackV, surface.IsClosedV());
  for (double u : us) {
    for (double v : vs) {
      const KyrSurParam param(std::clamp(u, lowU, highU), std::clamp(v, lowV, highV));
      const double distance = point_.DistanceTo(surface.EvalPoint(param));
      if (distance <= tolerance) solutions_.Add(param, distance);
    }
  }
}
