/*
 * Evaluates a polyline whose parameter counts segments: the whole part picks the segment, the rest
 * is the position along it. Every evaluation that depends on the parameter goes through SegmentOf,
 * whose -1 marks a polyline too short to have a segment. Create refuses such input, but a blank
 * instance has no points until its record is read, so the methods handle that state too.
 */
#include "KyrPolyhedralEdgeCurve.h"

#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathBox.h"

KyrPolyhedralEdgeCurve::KyrPolyhedralEdgeCurve(KyrOrxContainer* container)
    : KyrEdgeCurve(container) {}

KYR_GEOMETRY_DEFINE_META(KyrPolyhedralEdgeCurve, KyrEdgeCurve)

KyrPolyhedralEdgeCurve* KyrPolyhedralEdgeCurve::Create(KyrGeoFactory* factory,
                                                       const std::vector<KyrMathPoint>& points,
                                                       KyrCurve* underlying) {
  if (!factory || points.size() < 2) return nullptr;
  // Only neighbours are compared, so a closed polyline A, B, C, A is accepted. Equal neighbours
  // would give a segment with a null derivative.
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i] == points[i - 1]) return nullptr;
  auto* curve = new KyrPolyhedralEdgeCurve(factory);
  curve->points_ = points;
  curve->underlying_ = underlying;
  return curve;
}

// With 4 points the last segment is 2: a parameter of 1.5 gives segment 1, and 3.0 is brought back
// from 3 to 2, where EvalPoint reaches the last point at offset 1. Parameters before the start
// give segment 0.
int KyrPolyhedralEdgeCurve::SegmentOf(const KyrCrvParam& param) const {
  const int last = GetNbPoints() - 2;
  if (last < 0) return -1;
  const double t = param.GetParam();
  // Written as a negation so that NaN also ends here and never reaches the conversion to int.
  if (!(t > 0.0)) return 0;
  return std::min(last, static_cast<int>(std::floor(t)));
}

KyrMathPoint KyrPolyhedralEdgeCurve::EvalPoint(const KyrCrvParam& param) const {
  const int i = SegmentOf(param);
  // Without a segment the answer is the single point, or the origin when there is none.
  if (i < 0) return points_.empty() ? KyrMathPoint() : points_[0];
  return points_[i] + (points_[i + 1] - points_[i]) * (param.GetParam() - i);
}

KyrMathVector KyrPolyhedralEdgeCurve::EvalFirstDerivative(const KyrCrvParam& param) const {
  const int i = SegmentOf(param);
  if (i < 0) return KyrMathVector();
  // At an inner point the derivative is that of the segment that starts there: a parameter of 1.0
  // gives points_[2] - points_[1].
  return points_[i + 1] - points_[i];
}

KyrMathVector KyrPolyhedralEdgeCurve::EvalSecondDerivative(const KyrCrvParam&) const {
  return KyrMathVector();
}

KyrMathVector KyrPolyhedralEdgeCurve::EvalThirdDerivative(const KyrCrvParam&) const {
  return KyrMathVector();
}

void KyrPolyhedralEdgeCurve::GetLimits(KyrCrvLimits& limits) const {
  // Without the max, an empty polyline would get a high limit of -1.
  limits = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(std::max(0, GetNbPoints() - 1)));
}

bool KyrPolyhedralEdgeCurve::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  if (points_.empty()) return false;
  box.SetToEmpty();
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  box.AddInside(EvalPoint(limits.GetLow()));
  box.AddInside(EvalPoint(limits.GetHigh()));
  // The extremes of a polyline lie at its corners or at the ends of the stretch. The ends are
  // already in, so the comparisons are strict: limits [0.5, 2.5] add points 1 and 2.
  for (int i = 0; i < GetNbPoints(); ++i)
    if (i > low && i < high) box.AddInside(points_[i]);
  return true;
}

unsigned int KyrPolyhedralEdgeCurve::GetVolatileType() const { return kTypeCode; }

KyrOrxObject* KyrPolyhedralEdgeCurve::NewSameType(KyrOrxContainer* container) const {
  return new KyrPolyhedralEdgeCurve(container);
}

