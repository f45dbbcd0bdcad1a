// The loop's box in the parameters of its surface: the union of the boxes of its edges' curves on
// the surface, each thin box widened across so that nearly tangent neighbours are not missed.

#include <algorithm>

#include "KyrCastCache.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"

namespace {

/// The largest lengths of the first derivatives in u (`dU`) and in v (`dV`) of `surface` at the
/// middles of the sides of `box`. A plane is parametrised by length along both directions: its
/// factors are the scale of its parameters.
void MetricFactors(const KyrSurface& surface, const KyrSurLimits& box, double& dU, double& dV) {
  if (KyrCachedCast<const KyrPlane>(&surface)) {
    dU = dV = surface.GetParamTransformationScale();
    return;
  }
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  box.GetExtremities(lowU, lowV, highU, highV);
  const double midU = 0.5 * (lowU + highU);
  const double midV = 0.5 * (lowV + highV);
  KyrSurParam samples[4];
  int count = 0;
  samples[count++] = KyrSurParam(midU, lowV);
  if (highV > lowV) samples[count++] = KyrSurParam(midU, highV);
  samples[count++] = KyrSurParam(lowU, midV);
  if (highU > lowU) samples[count++] = KyrSurParam(highU, midV);
  dU = dV = 0.0;
  for (int i = 0; i < count; ++i) {
    KyrMathVector du, dv;
    surface.EvalFirstDerivatives(samples[i], du, dv);
    dU = std::max(dU, du.Norm());
    dV = std::max(dV, dv.Norm());
  }
}

/// Accumulates the edge boxes of one loop into its four limits.
class LimitsUnion {
 public:
  LimitsUnion(const KyrSurface& surface, double resolution)
      : surface_(surface), resolution_(resolution) {}

  /// Adds the box that `pcurve` covers between `start` and `end`, widened when thin; undefined
  /// (empty) limits add nothing.
  void AddEdge(const KyrPCurve& pcurve, const KyrCrvParam& start, const KyrCrvParam& end) {
    KyrSurLimits covered;
    pcurve.GetSurLimits(KyrCrvLimits(start, end), covered);
    if (covered.IsEmpty()) return;
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    covered.GetExtremities(lowU, lowV, highU, highV);
    double dU = 1.0, dV = 1.0;
    MetricFactors(surface_, covered, dU, dV);
    const double R = resolution_;
    const double widthU = (highU - lowU) * dU;
    const double widthV = (highV - lowV) * dV;
    if (dU > 0.1 && dU < 10 && widthU > 0.4 * R && widthU < 5 * R && widthU < widthV) {
      lowU -= 50 * R / dU;
      highU += 50 * R / dU;
    }
    if (dV > 0.1 && dV < 10 && widthV > 0.4 * R && widthV < 5 * R && widthV < widthU) {
      lowV -= 50 * R / dV;
      highV += 50 * R / dV;
    }
    if (empty_) {
      lowU_ = lowU, highU_ = highU, lowV_ = lowV, highV_ = highV;
      empty_ = false;
      return;
    }
    lowU_ = std::min(lowU_, lowU);
    highU_ = std::max(highU_, highU);
    lowV_ = std::min(lowV_, lowV);
    highV_ = std::max(highV_, highV);
  }

  /// The limits met, 0 each when no edge gave any.
  void Get(double& lowU, double& highU, double& lowV, double& highV) const {
    lowU = lowU_, highU = highU_, lowV = lowV_, highV = highV_;
  }

 private:
  const KyrSurface& surface_;
  double resolution_;
  bool empty_ = true;
  double lowU_ = 0.0, highU_ = 0.0, lowV_ = 0.0, highV_ = 0.0;
};

/// The resolution of the factory of `loop` (0x2000d without factory).
double ResolutionOf(const KyrVqLoop& loop) {
  KyrGeoFactory* factory = loop.GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  return factory->GetTolerance().GetResolution();
}

/// Runs `walk` with `surface` locked, unlocking it also when an error passes.
template <typename Walk>
void WithLockedSurface(KyrSurface& surface, Walk walk) {
  surface.Lock();
  try {
    walk();
  } catch (...) {
    surface.Unlock();
    throw;
  }
  surface.Unlock();
}

}  // namespace

KyrSubdBoundingBox* KyrVqLoop::CalculateBoxOnSupport() {
  if (KyrSubdBoundingBox* cached = GetCachedBox()) return cached;
  KyrSurface* surface = RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError(0x2000d);
  double lowU = 0.0, highU = 0.0, lowV = 0.0, highV = 0.0;
  // A compact loop gives the same limits from its block: a box query does not expand it.
  if (IsCompactFirstEdge())
    CalculateBoxOnSupportFromCompactDefinition(lowU, highU, lowV, highV);
  else
    CalculateBoxOnSupportFromSubd(lowU, highU, lowV, highV);
  auto* box = new KyrSubdBoundingBoxUV(KyrSurLimits(lowU, lowV, highU, highV), surface);
  box->SetInflation(1);
  SetCachedBox(box);
  // The platform's factories keep no difference record for incremental streams, so the loop
  // has no modification to record for the new box.
  return box;
}

void KyrVqLoop::CalculateBoxOnSupportFromSubd(double& lowU, double& highU, double& lowV,
                                              double& highV) {
  lowU = highU = lowV = highV = 0.0;
  const double resolution = ResolutionOf(*this);
  KyrSurface* surface = RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError(0x2000d);
  LimitsUnion limits(*surface, resolution);
  WithLockedSurface(*surface, [&] {
    KyrSubdBoundingEdge* first = GetFirstEdge();
    KyrSubdBoundingEdge* edge = first;
    while (edge) {
      // The box of an edge on its support is the box its p-curve covers between the parameters
      // of its two vertices.
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrPCurve* pcurve = edge->ReturnPCurve();
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      KyrPointOnEdgeCurve* startPoint =
          KyrSubdOccurence::IsLive(start) ? start->GetPOEC() : nullptr;
      KyrPointOnEdgeCurve* endPoint = KyrSubdOccurence::IsLive(end) ? end->GetPOEC() : nullptr;
      KyrCrvParam startParam, endParam;
      if (!pcurve || !startPoint || !endPoint || !startPoint->GetParam(pcurve, startParam) ||
          !endPoint->GetParam(pcurve, endParam))
        KyrSubdBlockThrowInternalError(0x2000d);
      limits.AddEdge(*pcurve, startParam, endParam);
      edge = GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  });
  limits.Get(lowU, highU, lowV, highV);
}

void KyrVqLoop::CalculateBoxOnSupportFromCompactDefinition(double& lowU, double& highU,
                                                           double& lowV, double& highV) {
  lowU = highU = lowV = highV = 0.0;
  if (!IsCompactFirstEdge()) KyrOrxnull();
  const double resolution = ResolutionOf(*this);
  KyrSurface* surface = RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError(0x2000d);
  LimitsUnion limits(*surface, resolution);
  WithLockedSurface(*surface, [&] {
    const int uses = GetNbCellUses();
    for (int position = 1; position <= uses; ++position) {
      KyrEdge* edgeItf = nullptr;
      KyrPCurve* pcurve = nullptr;
      KyrSubdBoolean oriVsEdge = KyrSubdBooleanTrue;
      KyrSubdBoolean oriVsDomain = KyrSubdBooleanTrue;
      short side = 1;
      CompactDirectAccess(static_cast<unsigned>(position - 1), edgeItf, pcurve, oriVsEdge,
                          oriVsDomain, side, 1);
      KyrVqEdge* edge = edgeItf ? KyrOrxTopologyImpl::GetImplementVqEdge(edgeItf) : nullptr;
      if (!edge || !pcurve) {
        KyrOrxnull();
        continue;
      }
      // The order of the two vertices along the loop does not change the interval they bound.
      KyrPointOnEdgeCurve* startPoint = nullptr;
      KyrPointOnEdgeCurve* endPoint = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
      KyrCrvParam startParam, endParam;
      if (!startPoint || !endPoint || !startPoint->GetParam(pcurve, startParam) ||
          !endPoint->GetParam(pcurve, endParam)) {
        KyrOrxnull();
        continue;
      }
      limits.AddEdge(*pcurve, startParam, endParam);
    }
  });
  limits.Get(lowU, highU, lowV, highV);
}
