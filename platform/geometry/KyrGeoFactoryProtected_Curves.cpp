// The edge curves that the protected factory makes: simple edge curves and merged curves.

#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeometricTypes.h"
#include "KyrMapX.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrWithinResolution.h"

namespace {
bool Meet(const KyrCurve& a, const KyrCrvParam& ta, const KyrCurve& b, const KyrCrvParam& tb,
          double resolution) {
  return KyrWithinResolution::IsWithin(a.EvalPoint(ta).DistanceTo(b.EvalPoint(tb)), resolution);
}

// The edge curve with `curve1` as reference and `curve2` mapped by `map`, once the ends of
// `limits1` and their images meet: the two curves run along each other over the limits.
KyrEdgeCurve* Merge(KyrGeoFactory& factory, KyrCurve* curve1, const KyrCrvLimits& limits1,
                    KyrCurve* curve2, const KyrMapX& map) {
  const double resolution = factory.GetResolution();
  if (!map.IsInvertible() ||
      !Meet(*curve1, limits1.GetLow(), *curve2, map.Apply(limits1.GetLow()), resolution) ||
      !Meet(*curve1, limits1.GetHigh(), *curve2, map.Apply(limits1.GetHigh()), resolution)) {
    return nullptr;
  }
  KyrEdgeCurve* merged = factory.CreateEdgeCurve(curve1);
  if (!merged) return nullptr;
  if (!merged->AddCurve(curve2, map, limits1)) {
    factory.Remove(merged);
    return nullptr;
  }
  return merged;
}

// `curve` merged with itself over `limits` by `map`: each parameter must go onto itself (the
// same curve run backwards is no overlap). An edge curve already stands for itself; another
// curve becomes the one member of a new edge curve.
KyrEdgeCurve* MergeWithItself(KyrGeoFactory& factory, KyrCurve* curve, const KyrCrvLimits& limits,
                              const KyrMapX& map) {
  const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
  const double slack = factory.GetResolution() * (1.0 + std::max(std::fabs(low), std::fabs(high)));
  if (std::fabs(map.Apply(low) - low) > slack || std::fabs(map.Apply(high) - high) > slack)
    return nullptr;
  if (curve->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) return static_cast<KyrEdgeCurve*>(curve);
  return factory.CreateEdgeCurve(curve);
}
}  // namespace

KyrSimCurve* KyrGeoFactoryProtected::CreateSimCurve(KyrCurve* curve) {
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* sim = new KyrSimCurve(factory_);
  if (!sim->AddCurve(curve)) {
    factory_->Remove(sim);
    return nullptr;
  }
  return sim;
}

KyrSimCurve* KyrGeoFactoryProtected::CreateSimCurve(const KyrListPtrKyrCurve& curves,
                                                    double tolerance) {
  if (curves.Size() == 0) return nullptr;
  for (int i = 1; i <= curves.Size(); ++i) {
    if (!curves[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
  }
  auto* sim = new KyrSimCurve(factory_);
  for (int i = 1; i <= curves.Size(); ++i) {
    if (!sim->AddCurveWithinTolerance(curves[i], KyrMapX(), tolerance)) {
      factory_->Remove(sim);
      return nullptr;
    }
  }
  return sim;
}

KyrEdgeCurve* KyrGeoFactoryProtected::CreateMergedCurve(KyrCurve* curve1,
                                                        const KyrCrvLimits& limits1,
                                                        KyrCurve* curve2,
                                                        const KyrCrvLimits& limits2) {
  if (!curve1 || !curve2) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (limits1.GetParamLength() <= 0.0 || limits2.GetParamLength() <= 0.0) return nullptr;
  const double low1 = limits1.GetLow().GetParam();
  const double high1 = limits1.GetHigh().GetParam();
  const double low2 = limits2.GetLow().GetParam();
  const double high2 = limits2.GetHigh().GetParam();
  const double resolution = factory_->GetResolution();
  KyrMapX map;
  if (Meet(*curve1, limits1.GetLow(), *curve2, limits2.GetLow(), resolution)) {
    KyrMapX::FromPairs(low1, low2, high1, high2, map);
  } else {
    KyrMapX::FromPairs(low1, high2, high1, low2, map);
  }
  // Two stretches of one curve (two edges on one edge curve that overlap): nothing to merge.
  if (curve1 == curve2) return MergeWithItself(*factory_, curve1, limits1, map);
  return Merge(*factory_, curve1, limits1, curve2, map);
}

KyrEdgeCurve* KyrGeoFactoryProtected::CreateMergedCurve(KyrCurve* curve1,
                                                        const KyrCrvLimits& limits1,
                                                        KyrCurve* curve2, const KyrMapX& map) {
  if (!curve1 || !curve2) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (curve1 == curve2) return MergeWithItself(*factory_, curve1, limits1, map);
  return Merge(*factory_, curve1, limits1, curve2, map);
}

KyrEdgeCurve* KyrGeoFactoryProtected::CreateMergedCurve(
    KyrPointOnEdgeCurve* start1, KyrPointOnEdgeCurve* end1, KyrPointOnEdgeCurve* start2,
    KyrPointOnEdgeCurve* end2, const KyrMathSetOfPointsND* mapping, double tolerance) {
  if (!start1 || !end1 || !start2 || !end2) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrEdgeCurve* curve1 = start1->GetEdgeCurve();
  KyrEdgeCurve* curve2 = start2->GetEdgeCurve();
  if (!curve1 || !curve2 || end1->GetEdgeCurve() != curve1 || end2->GetEdgeCurve() != curve2) {
    return nullptr;
  }
  if (mapping && mapping->GetDimension() != 2) return nullptr;
  const double s1 = start1->GetParam().GetParam();
  const double e1 = end1->GetParam().GetParam();
  const double s2 = start2->GetParam().GetParam();
  const double e2 = end2->GetParam().GetParam();
  KyrMapX map;
  if (!KyrMapX::FromPairs(s1, s2, e1, e2, map)) return nullptr;
  if (mapping) {
    // A sample off the map in parameter still fits it when the second curve's point at the
    // sample lies within the tolerance of its point at the map's parameter: the affine map then
    // places every point where the sampled correspondence does, to the tolerance.
    const double slack = std::max(tolerance, 0.0);
    for (int i = 1; i <= mapping->GetNumberOfPoints(); ++i) {
      const double sampled = mapping->GetCoord(i, 2);
      const double expected = map.Apply(mapping->GetCoord(i, 1));
      if (std::fabs(sampled - expected) <= slack) continue;
      if (curve2->EvalPoint(KyrCrvParam(sampled)).DistanceTo(
              curve2->EvalPoint(KyrCrvParam(expected))) > slack)
        KYR_NOT_YET_BUILT(
            "KyrGeoFactoryProtected::CreateMergedCurve with a mapping not linear (its points "
            "off the affine map's by more than the tolerance)");
    }
  }
  const KyrCrvLimits limits1{KyrCrvParam(s1), KyrCrvParam(e1)};
  if (curve1 == curve2) return MergeWithItself(*factory_, curve1, limits1, map);
  return Merge(*factory_, curve1, limits1, curve2, map);
}
