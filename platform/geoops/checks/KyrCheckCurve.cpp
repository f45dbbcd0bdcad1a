#include "KyrCheckCurve.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlanarGeometry.h"
#include "KyrGeometryCheckError.h"
#include "KyrLimitedCurve.h"
#include "KyrMapX.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"

namespace {

constexpr int kBasicSamples = 33;
constexpr int kAdvancedSamples = 129;

bool IsFinite(const KyrMathVector& v) {
  return std::isfinite(v.GetX()) && std::isfinite(v.GetY()) && std::isfinite(v.GetZ());
}
bool IsFinite(const KyrMathPoint& p) {
  return std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ());
}

// Collects the cases found on one curve, each once.
struct Findings {
  const KyrCurve* curve;
  std::set<int> cases;
};

// The checks of a curve read at samples of `stretch`: finite values, a length and a tangent
// that do not vanish, and (advanced) no tangent turning back. On a stretch that limit points
// gave (`bounded`), a p-curve is also checked to stay within its surface's limits.
void CheckSamples(const KyrCurve& curve, const KyrCrvLimits& stretch, double resolution,
                  bool advanced, bool bounded, Findings& found) {
  const int count = advanced ? kAdvancedSamples : kBasicSamples;
  const double low = stretch.GetLow().GetParam();
  const double extent = stretch.GetParamLength();
  std::vector<KyrMathPoint> points(count);
  std::vector<KyrMathVector> tangents(count);
  for (int i = 0; i < count; ++i) {
    const KyrCrvParam t(low + extent * i / (count - 1));
    points[i] = curve.EvalPoint(t);
    tangents[i] = curve.EvalFirstDerivative(t);
    if (!IsFinite(points[i]) || !IsFinite(tangents[i])) {
      found.cases.insert(KyrGeometryCheckError::kNotFinite);
      return;
    }
  }
  double length = 0.0;
  for (int i = 1; i < count; ++i) length += points[i - 1].DistanceTo(points[i]);
  if (length <= resolution) {
    found.cases.insert(KyrGeometryCheckError::kDegenerate);
    return;
  }
  // A tangent is taken as vanishing when it moves the point by less than a thousandth of the
  // resolution over the whole stretch.
  const double still = 1.0e-3 * resolution / extent;
  for (int i = 1; i + 1 < count; ++i)
    if (tangents[i].Norm() <= still) found.cases.insert(KyrGeometryCheckError::kDegenerate);
  if (advanced)
    for (int i = 1; i < count; ++i)
      if (tangents[i - 1].Dot(tangents[i]) < 0.0)
        found.cases.insert(KyrGeometryCheckError::kTurnsBack);

  const auto* pcurve = dynamic_cast<const KyrPCurve*>(&curve);
  if (!pcurve || !bounded) return;
  KyrSurLimits limits;
  pcurve->GetSurface()->GetLimits(limits);
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  const bool closedU = pcurve->GetSurface()->IsClosedU();
  const bool closedV = pcurve->GetSurface()->IsClosedV();
  const double slack =
      resolution / std::max(pcurve->GetSurface()->GetParamTransformationScale(), 1.0e-300);
  for (int i = 0; i < count; ++i) {
    const KyrSurParam uv = pcurve->EvalParam(KyrCrvParam(low + extent * i / (count - 1)));
    const bool outU = !closedU && (uv.GetU() < lowU - slack || uv.GetU() > highU + slack);
    const bool outV = !closedV && (uv.GetV() < lowV - slack || uv.GetV() > highV + slack);
    if (outU || outV) {
      found.cases.insert(KyrGeometryCheckError::kOutsideSupport);
      return;
    }
  }
}

// Checks `curve` over `stretch` (its own parameters) and appends what is found to `errors`. The
// exact analytic kinds are valid by construction; an edge curve is checked through its members,
// each over the stretch read through its map; a limited curve through its basis.
void CheckCurveOver(const KyrCurve* curve, const KyrCrvLimits& stretch, double resolution,
                    bool advanced, bool bounded, std::vector<KyrError*>& errors) {
  if (KyrGeoIsExactGeometry(curve)) return;
  Findings found{curve, {}};
  if (const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(curve)) {
    if (edgeCurve->GetNumberOfCurves() == 0) {
      found.cases.insert(KyrGeometryCheckError::kNoGeometry);
    } else {
      for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i)
        CheckCurveOver(edgeCurve->GetCurve(i), edgeCurve->GetMap(i).Apply(stretch), resolution,
                       advanced, bounded, errors);
    }
  } else if (const auto* limited = dynamic_cast<const KyrLimitedCurve*>(curve)) {
    if (!limited->GetBasis())
      found.cases.insert(KyrGeometryCheckError::kNoGeometry);
    else
      CheckCurveOver(limited->GetBasis(), stretch, resolution, advanced, bounded, errors);
  } else if (const auto* pcurve = dynamic_cast<const KyrPCurve*>(curve);
             pcurve && !pcurve->GetSurface()) {
    found.cases.insert(KyrGeometryCheckError::kNoGeometry);
  } else {
    CheckSamples(*curve, stretch, resolution, advanced, bounded, found);
  }
  for (int number : found.cases)
    errors.push_back(new KyrGeometryCheckError(number, curve->GetTag()));
}

}  // namespace

KyrCheckCurve::KyrCheckCurve(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrCurve* curve)
    : KyrGeoOperator(factory, configuration, "KyrCheckCurve", kKyrGeoSkillAdvanced), curve_(curve) {
  if (!factory || !curve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateCheckCurve");
}

KyrCheckCurve::~KyrCheckCurve() {
  for (KyrError* error : errors_) delete error;
}

KyrCheckCurve* KyrCreateCheckCurve(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   KyrCurve* curve) {
  return new KyrCheckCurve(factory, configuration, curve);
}

void KyrCheckCurve::SetEdgeCurveLimits(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  start_ = start;
  end_ = end;
  ResetRun();
}

void KyrCheckCurve::SetAdvancedMode(bool on) {
  advanced_ = on;
  ResetRun();
}

void KyrCheckCurve::SetErrorsOnly(bool on) {
  errorsOnly_ = on;
  ResetRun();
}

// The stretch is read on the curve from the limit points (the curve's maximal limits at an end
// without point); the checks of the curve's kind run over it.
int KyrCheckCurve::RunOperator() {
  for (KyrError* error : errors_) delete error;
  errors_.clear();
  if (KyrGeoIsExactGeometry(curve_)) return 0;
  KyrCrvLimits stretch;
  curve_->GetLimits(stretch);
  KyrCrvParam low = stretch.GetLow(), high = stretch.GetHigh();
  if ((start_ && !start_->GetParam(curve_, low)) || (end_ && !end_->GetParam(curve_, high)))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCheckCurve::Run");
  if (high.GetParam() < low.GetParam()) std::swap(low, high);
  CheckCurveOver(curve_, KyrCrvLimits(low, high), GetFactory()->GetResolution(), advanced_,
                 start_ && end_, errors_);
  return 0;
}

int KyrCheckCurve::GetNumberOfErrors() const {
  RequireRun("KyrCheckCurve::GetNumberOfErrors");
  return static_cast<int>(errors_.size());
}

std::vector<KyrError*> KyrCheckCurve::TakeErrors() {
  RequireRun("KyrCheckCurve::TakeErrors");
  std::vector<KyrError*> taken;
  taken.swap(errors_);
  return taken;
}
