/*
 * Carries a point of an edge curve to the matching point of its projected image, or back, by
 * keeping its ratio between the two ends. Index 0 of the member arrays holds the source side and
 * index 1 the image side, so one computation serves both ways. The public entries end in the
 * four-argument GetEquivalentPoint, which reuses the known end points where it can and creates a
 * point on the other curve otherwise.
 */
#include "KyrProjectionReportEdgeCrvSur.h"

#include <cmath>

#include "KyrCircularCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTolerance.h"

namespace {

// Whether the image of one curve on the other keeps the ratios of their parameters: two straight
// curves (a projection maps a segment affinely), or two circles about one axis (a projection
// along the axis or across it keeps the angle about the axis, and both run affinely in it).
bool IsAffinePair(const KyrCurve& from, const KyrCurve& to) {
  KyrGeoStraightCurve carrier;
  // The carrier just receives the line found; what counts is that both curves turn out straight.
  if (KyrGeoStraightCurve::Of(&from, carrier) && KyrGeoStraightCurve::Of(&to, carrier)) return true;
  KyrMathPoint a, b;
  KyrMathVector na, nb;
  if (!KyrGetCircleOfCurve(from, a, na) || !KyrGetCircleOfCurve(to, b, nb)) return false;
  const KyrTolerance& tolerance = from.GetTolerance();
  // The first product measures how far the second centre lies off the first axis: with axis (0, 0,
  // 1), a centre offset of (0, 0, 5) gives 0, while (3, 0, 5) gives 3. The second is the sine
  // between the axes, which is also 0 when they point opposite ways, so circles of opposite sense
  // are accepted.
  return (b - a).Cross(na).Norm() <= tolerance.GetResolution() &&
         na.Cross(nb).Norm() <= std::sin(tolerance.GetAngleTolerance());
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
  // The source is tried first, so a point lying on both curves is taken as a source point and
  // carried to the image.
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
  // All four ends are needed: two to measure the ratio on one side, two to apply it on the other.
  if (!starts_[0] || !starts_[1] || !ends_[0] || !ends_[1]) return nullptr;
  if (!IsAffinePair(*from, *to))
    KYR_NOT_YET_BUILT(
        "KyrProjectionReportEdgeCrvSur::GetEquivalentPoint (curves neither straight nor circles "
        "about one axis)");
  KyrCrvParam at, fromStart, fromEnd, toStart, toEnd;
  // Each point is read on the curve of its own side, as the two curves may run through quite
  // different parameter ranges.
  if (!point->GetParam(from, at) || !starts_[side]->GetParam(from, fromStart) ||
      !ends_[side]->GetParam(from, fromEnd) || !starts_[other]->GetParam(to, toStart) ||
      !ends_[other]->GetParam(to, toEnd))
    return nullptr;
  // At an end the existing point is returned instead of a new one at the same place, so neighbours
  // that share that end keep sharing one object.
  if (from->IsEqualForCrvParam(at, fromStart)) return starts_[other];
  if (from->IsEqualForCrvParam(at, fromEnd)) return ends_[other];
  const double span = fromEnd.GetParam() - fromStart.GetParam();
  // Guards the division below when both ends have the same parameter.
  if (span == 0.0) return starts_[other];
  const double ratio = (at.GetParam() - fromStart.GetParam()) / span;
  KyrCrvParam image;
  // With ends at 0 and 10 on one side and 20 and 40 on the other, a point at 2.5 has ratio 0.25
  // and lands at 25; if the image runs from 40 to 20 it lands at 35. The ratio isn't clamped here:
  // a point at 12 gives 1.2.
  image.SetParam(ratio, toStart, toEnd);
  return KyrGeoMeasureTools::CreatePointOnEdgeCurve(factory_, to, image, to);
}

bool KyrProjectionReportEdgeCrvSur::ReportPoint(KyrPointOnEdgeCurve* point, KyrEdgeCurve* from,
                                                KyrEdgeCurve* to, KyrPointOnEdgeCurve*& result,
                                                KyrPCurve* support) const {
  // The result is overwritten even on failure, when it becomes null.
  result = GetEquivalentPoint(point, from, to, support);
  return result != nullptr;
}
