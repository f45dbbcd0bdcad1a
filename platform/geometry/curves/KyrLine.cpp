/*
 * Evaluates a line from an origin and a vector of any non-null length. Since the vector is not
 * made unit, the limits and the projection of a point must both divide by its length to get back
 * to the parameter.
 */
#include "KyrLine.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrTolerance.h"

KyrLine::KyrLine(KyrOrxContainer* container, const KyrMathPoint& origin,
                 const KyrMathVector& vector)
    : KyrCurve(container), origin_(origin), vector_(vector) {}

KyrLine::KyrLine(KyrOrxContainer* container) : KyrCurve(container) {}

KYR_GEOMETRY_DEFINE_META(KyrLine, KyrCurve)

KyrMathPoint KyrLine::EvalPoint(const KyrCrvParam& param) const {
  return origin_ + vector_ * param.GetParam();
}

KyrMathVector KyrLine::EvalFirstDerivative(const KyrCrvParam&) const { return vector_; }

void KyrLine::GetLimits(KyrCrvLimits& limits) const {
  // With an infinite length of 1000 and a vector of norm 2, the limits are [-500, 500], whose ends
  // lie 1000 from the origin.
  const double reach = GetTolerance().GetInfiniteLength() / GetScale();
  limits = KyrCrvLimits(KyrCrvParam(-reach), KyrCrvParam(reach));
}

bool KyrLine::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  // Each coordinate varies monotonically along a segment, so its two ends determine the box.
  box = KyrMathBox(EvalPoint(limits.GetLow()), EvalPoint(limits.GetHigh()));
  return true;
}

KyrCrvParam KyrLine::InvertPoint(const KyrMathPoint& point) const {
  // Dividing by the squared norm accounts for a vector that is not unit: origin (0, 0, 0), vector
  // (2, 0, 0) and point (3, 5, 0) give 6 / 4 = 1.5, the parameter of (3, 0, 0).
  return KyrCrvParam((point - origin_).Dot(vector_) / vector_.SquareNorm());
}

unsigned int KyrLine::GetVolatileType() const { return KyrGeometricTypes::kLine; }

KyrOrxObject* KyrLine::NewSameType(KyrOrxContainer* container) const {
  return new KyrLine(container);
}
