#include "KyrCurveNearest.h"
#include "KyrProjectionReportEdgeCrvSur.h"

#include <cmath>

#include "KyrCircularCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTolerance.h"

namespace {

// Whether the image of one curve on the other keeps the ratios of their parameters: two straight
// curves (a projection maps a segment affinely), or two circles about one axis (a projection
// along the axis or across it keeps the angle about the axis, and both run affinely in it).
bool IsAffinePair(const KyrCurve& from, const KyrCurve& to) {
  KyrGeoStraightCurve carrier;
  if (KyrGeoStraightCurve::Of(&from, carrier) && KyrGeoStraightCurve::Of(&to, carrier)) return true;
  KyrMathPoint a, b;
  KyrMathVector na, nb;
  if (!KyrGetCircleOfCurve(from, a, na) || !KyrGetCircleOfCurve(to, b, nb)) return false;
  const KyrTolerance& tolerance = from.GetTolerance();
  return (b - a).Cross(na).Norm() <= tolerance.GetResolution() &&
         na.Cross(nb).Norm() <= std::sin(tolerance.GetAngleTolerance());
}

// The parameter on the image between `imageStart` and `imageEnd` of the image of the source's
// point at `t`: the nearest point of that part of the image (the foot of an orthogonal
// projection).
double ImageParam(const KyrCurve& source, const KyrCurve& image, double t, double imageStart,
                  double imageEnd) {
  double param = imageStart;
  KyrNearestOnCurve(image, imageStart, imageEnd, source.EvalPoint(KyrCrvParam(t)),
                                     param);
  return param;
}

// The parameter on the source between `sourceStart` and `sourceEnd` whose image (ImageParam) is
// `s`: the images run from `imageStart` to `imageEnd` as the source runs between its ends, so a
// bisection on the source's part finds it.
double SourceParam(const KyrCurve& source, const KyrCurve& image, double s, double sourceStart,
                   double sourceEnd, double imageStart, double imageEnd) {
  const double sense = imageEnd >= imageStart ? 1.0 : -1.0;
  double lo = sourceStart, hi = sourceEnd;
  for (int k = 0; k < 100; ++k) {
    const double mid = 0.5 * (lo + hi);
    if (mid == lo || mid == hi) break;
    if ((ImageParam(source, image, mid, imageStart, imageEnd) - s) * sense < 0.0)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

}  // namespace

KyrProjectionReportEdgeCrvSur::KyrProjectionReportEdgeCrvSur(
    KyrGeoFactory* factory, const KyrMapX* mapping, KyrEdgeCurve* source,
    KyrPointOnEdgeCurve* sourceStart, KyrPointOnEdgeCurve* sourceEnd, KyrEdgeCurve* image,
    KyrPointOnEdgeCurve* imageStart, KyrPointOnEdgeCurve* imageEnd, KyrPCurve* support)
    : KyrProjectionReportEdgeCrvSur(factory, nullptr, mapping, source, sourceStart, sourceEnd,
                                    image, imageStart, imageEnd, support) {}

KyrProjectionReportEdgeCrvSur::KyrProjectionReportEdgeCrvSur(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, const KyrMapX* mapping,
    KyrEdgeCurve* source, KyrPointOnEdgeCurve* sourceStart, KyrPointOnEdgeCurve* sourceEnd,
    KyrEdgeCurve* image, KyrPointOnEdgeCurve* imageStart, KyrPointOnEdgeCurve* imageEnd,
    KyrPCurve* support)
    : factory_(factory),
      configuration_(configuration),
      mapping_(mapping ? *mapping : KyrMapX()),
      curves_{source, image},
      starts_{sourceStart, imageStart},
      ends_{sourceEnd, imageEnd},
      support_(support) {}

KyrPointOnEdgeCurve* KyrProjectionReportEdgeCrvSur::GetEquivalentPoint(
    KyrPointOnEdgeCurve* point) const {
  if (!point) return nullptr;
  if (curves_[0] && point->IsOnCurve(curves_[0]))
    return GetEquivalentPoint(point, curves_[0], curves_[1], support_);
  if (curves_[1] && point->IsOnCurve(curves_[1]))
    return GetEquivalentPoint(point, curves_[1], curves_[0], support_);
  return nullptr;
}

// The point's ratio of the way between the two ends on its side, carried to the other side.
KyrPointOnEdgeCurve* KyrProjectionReportEdgeCrvSur::GetEquivalentPoint(KyrPointOnEdgeCurve* point,
                                                                       KyrEdgeCurve* from,
                                                                       KyrEdgeCurve* to,
                                                                       KyrPCurve*) const {
  if (!point || !from || !to || from == to) return nullptr;
  int side = -1;
  if (from == curves_[0] && to == curves_[1]) side = 0;
  if (from == curves_[1] && to == curves_[0]) side = 1;
  if (side < 0) return nullptr;
  const int other = 1 - side;
  if (!starts_[0] || !starts_[1] || !ends_[0] || !ends_[1]) return nullptr;
  KyrCrvParam at, fromStart, fromEnd, toStart, toEnd;
  if (!point->GetParam(from, at) || !starts_[side]->GetParam(from, fromStart) ||
      !ends_[side]->GetParam(from, fromEnd) || !starts_[other]->GetParam(to, toStart) ||
      !ends_[other]->GetParam(to, toEnd))
    return nullptr;
  if (from->IsEqualForCrvParam(at, fromStart)) return starts_[other];
  if (from->IsEqualForCrvParam(at, fromEnd)) return ends_[other];
  const double span = fromEnd.GetParam() - fromStart.GetParam();
  if (span == 0.0) return starts_[other];
  KyrCrvParam image;
  if (IsAffinePair(*from, *to)) {
    image.SetParam((at.GetParam() - fromStart.GetParam()) / span, toStart, toEnd);
  } else if (side == 0) {
    image.SetParam(ImageParam(*from, *to, at.GetParam(), toStart.GetParam(), toEnd.GetParam()));
  } else {
    image.SetParam(SourceParam(*to, *from, at.GetParam(), toStart.GetParam(), toEnd.GetParam(),
                               fromStart.GetParam(), fromEnd.GetParam()));
  }
  return KyrGeoMeasureTools::CreatePointOnEdgeCurve(factory_, to, image, to);
}

bool KyrProjectionReportEdgeCrvSur::ReportPoint(KyrPointOnEdgeCurve* point, KyrEdgeCurve* from,
                                                KyrEdgeCurve* to, KyrPointOnEdgeCurve*& result,
                                                KyrPCurve* support) const {
  result = GetEquivalentPoint(point, from, to, support);
  return result != nullptr;
}
