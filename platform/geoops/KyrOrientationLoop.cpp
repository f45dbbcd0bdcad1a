#include "KyrOrientationLoop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrGeoLoopPolygon.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {

// A join of the loop's walk lies across the seam when moving the next p-curve by whole periods
// puts its start within this share of the period of where the one before ends.
constexpr double kSeamMatch = 1e-7;
// A derivative of the surface this small against the other one is that of a pole or an apex.
constexpr double kDegenerate = 1e-9;

// Twice the signed area of the polygon with each p-curve moved by whole periods (`periodU`,
// `periodV`: 0 along a direction that does not close) as the class comment says; the polygon's
// own area when no join lies across the seam.
double TwiceSignedAreaAcrossSeams(const KyrGeoLoopPolygon& polygon, const KyrSurface& surface,
                                  double periodU, double periodV) {
  const int count = polygon.GetCount();
  const std::vector<KyrGeoLoopPolygon::Vertex>& vertices = polygon.GetVertices();
  if (count == 0 || (periodU <= 0.0 && periodV <= 0.0)) return polygon.TwiceSignedArea();
  // The move, in whole periods, that joins curve i to the one before it; `joined` is false for
  // a gap.
  std::vector<double> moveU(count, 0.0), moveV(count, 0.0);
  std::vector<bool> joined(count, false);
  bool acrossSeam = false;
  for (int i = 0; i < count; ++i) {
    const KyrGeoLoopPolygon::Vertex& end = vertices[polygon.LastOf((i + count - 1) % count)];
    const KyrGeoLoopPolygon::Vertex& start = vertices[polygon.FirstOf(i)];
    const double du = periodU > 0.0 ? periodU * std::round((end.u - start.u) / periodU) : 0.0;
    const double dv = periodV > 0.0 ? periodV * std::round((end.v - start.v) / periodV) : 0.0;
    const bool matchU = std::fabs(start.u + du - end.u) <= kSeamMatch * (periodU > 0 ? periodU : 1);
    const bool matchV = std::fabs(start.v + dv - end.v) <= kSeamMatch * (periodV > 0 ? periodV : 1);
    joined[i] = matchU && matchV;
    if (!joined[i]) continue;
    if (du != 0.0 || dv != 0.0) {
      // At a pole or an apex the surface does not move along the direction that closes: the
      // p-curves meet there whatever their angle, and the join tells nothing of the period.
      KyrMathVector su, sv;
      surface.EvalFirstDerivatives(KyrSurParam(end.u, end.v), su, sv);
      const double scale = std::max(su.Norm(), sv.Norm());
      if ((du != 0.0 && su.Norm() <= kDegenerate * scale) ||
          (dv != 0.0 && sv.Norm() <= kDegenerate * scale)) {
        joined[i] = false;
        continue;
      }
    }
    moveU[i] = du;
    moveV[i] = dv;
    acrossSeam = acrossSeam || du != 0.0 || dv != 0.0;
  }
  if (!acrossSeam) return polygon.TwiceSignedArea();
  // The walk starts at a curve that follows a gap (at the first curve when none does); each
  // joined curve takes the move of the one before it and its own, a curve after a gap none.
  int first = 0;
  for (int i = 0; i < count; ++i)
    if (!joined[i]) {
      first = i;
      break;
    }
  std::vector<double> us, vs;
  double shiftU = 0.0, shiftV = 0.0;
  for (int k = 0; k < count; ++k) {
    const int i = (first + k) % count;
    if (k > 0 && joined[i]) {
      shiftU += moveU[i];
      shiftV += moveV[i];
    } else if (k > 0) {
      shiftU = shiftV = 0.0;
    }
    for (int j = polygon.FirstOf(i); j <= polygon.LastOf(i); ++j) {
      us.push_back(vertices[j].u + shiftU);
      vs.push_back(vertices[j].v + shiftV);
    }
  }
  double area = 0.0;
  const std::size_t n = us.size();
  const double u0 = us[0], v0 = vs[0];
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t next = (k + 1) % n;
    area += (us[k] - u0) * (vs[next] - v0) - (us[next] - u0) * (vs[k] - v0);
  }
  return area;
}

}  // namespace

KyrOrientationLoop::KyrOrientationLoop(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration, int count,
                                       KyrPCurve* const* pcurves, const KyrCrvParam* starts,
                                       const KyrCrvParam* ends)
    : KyrGeoOperator(factory, configuration, "KyrOrientationLoop") {
  if (!factory)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrOrientationLoop");
  polygon_ =
      std::make_unique<KyrGeoLoopPolygon>(count, pcurves, starts, ends, "KyrOrientationLoop");
  if (count > 0) surface_ = pcurves[0]->GetSurface();
}

KyrOrientationLoop::~KyrOrientationLoop() = default;

int KyrOrientationLoop::RunOperator() {
  const double resolution = GetFactory()->GetResolution();
  double periodU = 0.0, periodV = 0.0;
  if (surface_ && (surface_->IsClosedU() || surface_->IsClosedV())) {
    KyrSurLimits limits;
    surface_->GetLimits(limits);
    if (surface_->IsClosedU()) periodU = limits.GetHigh().GetU() - limits.GetLow().GetU();
    if (surface_->IsClosedV()) periodV = limits.GetHigh().GetV() - limits.GetLow().GetV();
  }
  const double area =
      0.5 * (surface_ ? TwiceSignedAreaAcrossSeams(*polygon_, *surface_, periodU, periodV)
                      : polygon_->TwiceSignedArea());
  orientation_ = area > resolution * resolution ? 1 : area < -resolution * resolution ? -1 : 0;
  return 0;
}

int KyrOrientationLoop::GetOrientation() const {
  RequireRun("KyrOrientationLoop::GetOrientation");
  return orientation_;
}
