#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrElementaryParamMap.h"
#include "KyrElementarySurface.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformation2D.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxOperator.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSimplifyCloseRotateOperator.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTorus.h"

namespace {

constexpr double kTwoPi = 2.0 * KyrPI;

// The surface a support stands on: the reference surface of an offset, else the support.
KyrSurface* SurfaceUnder(KyrSurface* support) {
  if (support && KyrGeometricTypes::IsTypeCodeOf(support->GetVolatileType(),
                                                 KyrGeometricTypes::kOffsetSurface)) {
    auto* offset = dynamic_cast<KyrOffsetSurface*>(support);
    return offset ? offset->GetReferenceSurface() : nullptr;
  }
  return support;
}

// The tolerance of the factory of `source`, or the platform's default.
const KyrTolerance& ToleranceOf(const KyrOrxOperator* source) {
  KyrGeoFactory* factory = source ? source->GetFactory() : nullptr;
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}

// One u interval of a box, brought within the period of the reference.
struct Interval {
  double start;
  double end;
};

// `value` moved by whole periods into [low - eps, high + eps].
double IntoPeriod(double value, double low, double high, double period, double eps) {
  if (value < low - eps) value += std::ceil((low - eps - value) / period) * period;
  if (value > high + eps) value -= std::ceil((value - high - eps) / period) * period;
  return value;
}

}  // namespace

// The seam goes in the middle of the widest gap between the u intervals of the boxes, read
// around the period: each interval's gap is the distance from its end to the nearest start
// after it (an interval that starts before that end counts one period later, or closes the
// gap when it runs past the end); an interval's own start one period later bounds its gap, so
// a single interval leaves the rest of the turn.
void KyrSimplifyCloseRotateOperator::FindSeamParameter(KyrOrxOperator* toleranceSource,
                                                       KyrSurface* reference,
                                                       const KyrListPtrKyrSurface& supports,
                                                       const KyrRawCollPV& boxes, double& seam,
                                                       unsigned char& found) {
  found = 0;
  if (!reference || boxes.Size() != supports.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrTolerance& tolerance = ToleranceOf(toleranceSource);
  KyrSurLimits limits;
  reference->GetLimits(limits);
  double uMin = 0.0, vMin = 0.0, uMax = 0.0, vMax = 0.0;
  limits.GetExtremities(uMin, vMin, uMax, vMax);
  const double period = uMax - uMin;
  if (!(period > 0.0)) return;
  const double step = period / 20.0;
  const double eps =
      (std::max(std::fabs(uMax), std::fabs(uMin)) + tolerance.GetEpsgForLengthTest()) *
      tolerance.GetEpsgForRelativeTest();

  // 1. The intervals, in the reference's parameters and within its period.
  std::vector<Interval> intervals;
  for (int i = 1; i <= supports.Size(); ++i) {
    const auto* given = static_cast<const KyrSurLimits*>(boxes[i]);
    KyrSurface* support = supports[i];
    if (!given || !support) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    if (given->IsEmpty()) continue;
    KyrSurLimits box = *given;
    if (support != reference) {
      KyrMathTransformation2D map;
      if (!KyrGetElementaryParamMap(support, reference, tolerance, map)) return;
      box.ApplyTransformation2D(map);
    }
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    box.GetExtremities(lowU, lowV, highU, highV);
    const double start = IntoPeriod(lowU, uMin, uMax, period, eps);
    const double end = IntoPeriod(highU, uMin, uMax, period, eps);
    if (end > start) {
      intervals.push_back({start, end});
    } else {
      if (start < uMax - eps) intervals.push_back({start, uMax});
      if (end > uMin + eps) intervals.push_back({uMin, end});
    }
  }

  // 2. The widest gap after an interval, and the interval that closes it.
  double bestGap = step;
  int bestI = -1;
  int bestJ = -1;
  const int count = static_cast<int>(intervals.size());
  for (int i = 0; i < count; ++i) {
    double gap = std::numeric_limits<double>::infinity();
    int next = -1;
    for (int j = 0; j < count; ++j) {
      double distance = intervals[j].start - intervals[i].end;
      if (j == i) {
        distance += period;
      } else if (distance <= -eps) {
        if (intervals[j].end > intervals[i].end)
          distance = 0.0;
        else
          distance += period;
        if (distance <= -eps) continue;
      }
      if (distance < gap) {
        gap = distance;
        next = j;
      }
    }
    if (next >= 0 && gap > bestGap) {
      bestGap = gap;
      bestI = i;
      bestJ = next;
    }
  }
  if (bestI < 0) return;
  double end = intervals[bestI].end;
  const double start = intervals[bestJ].start;
  if (end > start) end -= period;
  double position = 0.5 * (end + start);
  if (position < uMin) position += period;
  seam = position;
  found = 1;
}

KyrSurface* KyrSimplifyCloseRotateOperator::RotateSurfaceToParameter(KyrGeoFactory* factory,
                                                                     short level,
                                                                     KyrSurface* support,
                                                                     double u) {
  if (!support || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrSurLimits limits;
  support->GetLimits(limits);
  double uMin = 0.0, vMin = 0.0, uMax = 0.0, vMax = 0.0;
  limits.GetExtremities(uMin, vMin, uMax, vMax);
  auto* under = dynamic_cast<KyrElementarySurface*>(SurfaceUnder(support));
  if (!under || !(uMax > uMin)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The angle counts from the first direction towards the second: the turn is about their
  // cross product, whatever the handedness of the frame.
  const KyrMathVector& first = under->GetFirstDirection();
  const KyrMathVector& second = under->GetSecondDirection();
  const double angle = (u - uMin) * kTwoPi / (uMax - uMin);
  const KyrMathTransformation rotation = KyrMathTransformation::Rotation(
      under->GetOrigin(), KyrMathDirection(first.Cross(second)), angle);
  KyrMathAxis axis;
  axis.Set(under->GetOrigin(), rotation * first, rotation * second,
           rotation * under->GetThirdDirection());
  return CreateRotatedSurface(factory, level, support, axis, uMin, uMax, 0.0, 0);
}

KyrSurface* KyrSimplifyCloseRotateOperator::CreateRotatedSurface(
    KyrGeoFactory* factory, short level, KyrSurface* support, const KyrMathAxis& axis, double uMin,
    double uMax, double vAngle, unsigned char correctedCone) {
  // The elementary surfaces of this platform span their whole turn in u and count their
  // angles in radians with scale 1: neither the u limits asked, nor the cone's parameter
  // scale (corrected or not, by level) changes the surface made.
  (void)level;
  (void)uMin;
  (void)uMax;
  (void)correctedCone;
  if (!factory || !support) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrSurface* under = SurfaceUnder(support);
  const unsigned type = under ? under->GetVolatileType() : 0u;
  switch (type) {
    case KyrGeometricTypes::kCylinder:
      return factory->CreateCylinder(axis, static_cast<KyrCylinder*>(under)->GetRadius());
    case KyrGeometricTypes::kCone: {
      auto* cone = static_cast<KyrCone*>(under);
      return factory->CreateCone(axis, cone->GetRadius(), cone->GetHalfAngle());
    }
    case KyrGeometricTypes::kSphere:
      return factory->CreateSphere(axis, static_cast<KyrSphere*>(under)->GetRadius());
    case KyrGeometricTypes::kTorus: {
      // The torus is closed in v: its v range moves on by the V angle, so that its tube's seam
      // comes where the turn puts it.
      auto* torus = static_cast<KyrTorus*>(under);
      return factory->CreateTorus(axis, torus->GetMajorRadius(), torus->GetMinorRadius(),
                                  torus->GetVStart() + vAngle);
    }
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
  }
}
