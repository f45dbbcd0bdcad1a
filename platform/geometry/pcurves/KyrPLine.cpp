#include "KyrPLine.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "KyrElementarySurface.h"
#include "KyrFilletSurface.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathConstants.h"
#include "KyrOrxnull.h"
#include "KyrSphere.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

KyrPLine::KyrPLine(KyrOrxContainer* container, KyrSurface* surface, const KyrSurParam& start,
                   const KyrSurParam& end)
    : KyrPCurve(container, surface), start_(start), end_(end) {}

KyrPLine::KyrPLine(KyrOrxContainer* container) : KyrPCurve(container, nullptr) {}

KYR_GEOMETRY_DEFINE_META(KyrPLine, KyrPCurve)

namespace {

// The point at t of the segment from a to b, each end exact at its own parameter; a coordinate
// the segment holds fixed stays exactly that value (the rounding of (1 - t) a + t b may move it
// by an ulp, off a seam or a limit of the surface the line runs along).
double Along(double a, double b, double t) { return a == b ? a : (1.0 - t) * a + t * b; }

}  // namespace

KyrSurParam KyrPLine::EvalParam(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return KyrSurParam(Along(start_.GetU(), end_.GetU(), t), Along(start_.GetV(), end_.GetV(), t));
}

void KyrPLine::EvalParamFirstDerivative(const KyrCrvParam&, double& du, double& dv) const {
  du = end_.GetU() - start_.GetU();
  dv = end_.GetV() - start_.GetV();
}

void KyrPLine::GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const {
  covered = KyrSurLimits(EvalParam(limits.GetLow()), EvalParam(limits.GetHigh()));
}

void KyrPLine::GetLimits(KyrCrvLimits& limits) const {
  const double length = start_.GetPoint2D().DistanceTo(end_.GetPoint2D());
  // A p-line as long as the infinite length (the side of an unlimited plane) still reaches its
  // end point.
  const double reach = std::max(1.0, GetTolerance().GetInfiniteLength() / length);
  limits = KyrCrvLimits(KyrCrvParam(-reach), KyrCrvParam(reach));
}

namespace {

// The number of steps of the search for the extreme coordinates of a p-line crossing both
// parameters of an elementary surface: a coordinate along it is a sum of terms turning with the
// angles, at most as fast as the angles move, so eight steps per half turn of the angles keep
// each extremum in a step of its own; past kMaxSteps the surface's box over the rectangle the
// p-line crosses stands for it.
constexpr int kStepsPerHalfTurn = 8;
constexpr int kMaxSteps = 1 << 14;

double CoordinateOf(const KyrMathVector& v, int axis) {
  return axis == 0 ? v.GetX() : axis == 1 ? v.GetY() : v.GetZ();
}

// The box of the patches of `surface` that the rectangle `covered` meets: each patch box holds
// the surface over its patch, so their union holds whatever the rectangle carries. False, `box`
// unchanged, when the surface cannot give a patch box.
bool GetPatchesBox(const KyrSurface& surface, const KyrSurLimits& covered, KyrMathBox& box) {
  int lowU = 0, lowV = 0, highU = 0, highV = 0;
  surface.GetPatchOfParam(covered.GetLow(), lowU, lowV);
  surface.GetPatchOfParam(covered.GetHigh(), highU, highV);
  if (lowU > highU) std::swap(lowU, highU);
  if (lowV > highV) std::swap(lowV, highV);
  KyrMathBox found;
  for (int i = lowU; i <= highU; ++i) {
    for (int j = lowV; j <= highV; ++j) {
      KyrMathBox patch;
      if (!surface.GetPatchBox(i, j, patch)) return false;
      found.AddInside(patch);
    }
  }
  if (found.IsEmpty()) return false;
  box = found;
  return true;
}

}  // namespace

bool KyrPLine::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  const KyrSurface* surface = GetSurface();
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (surface->IsATypeOf(KyrGeometricTypes::kPlane)) {
    box = KyrMathBox(EvalPoint(limits.GetLow()), EvalPoint(limits.GetHigh()));
    return true;
  }
  KyrSurLimits covered;
  GetSurLimits(limits, covered);
  const auto* elementary = dynamic_cast<const KyrElementarySurface*>(surface);
  if (!elementary) return GetPatchesBox(*surface, covered, box);
  // Along one parameter the p-line is an arc of a parallel or of a meridian, whose box is the
  // surface's box over the thin rectangle that the p-line covers.
  if (start_.GetU() == end_.GetU() || start_.GetV() == end_.GetV())
    return elementary->GetBoundingBox(covered, box);
  // Across both parameters: the box of its ends and of the points where a coordinate is
  // stationary, found by the sign changes of the coordinate's derivative over small steps and
  // refined by bisection.
  const double low = std::min(limits.GetLow().GetParam(), limits.GetHigh().GetParam());
  const double high = std::max(limits.GetLow().GetParam(), limits.GetHigh().GetParam());
  const bool angularV =
      dynamic_cast<const KyrSphere*>(surface) || dynamic_cast<const KyrTorusSurface*>(surface);
  const double speed = std::fabs(end_.GetU() - start_.GetU()) +
                       (angularV ? std::fabs(end_.GetV() - start_.GetV()) : 0.0);
  const double steps = std::ceil(speed * (high - low) * kStepsPerHalfTurn / KyrPI);
  if (!(steps <= kMaxSteps)) return elementary->GetBoundingBox(covered, box);
  const int count = std::max(kStepsPerHalfTurn, static_cast<int>(steps));
  KyrMathBox found(EvalPoint(KyrCrvParam(low)), EvalPoint(KyrCrvParam(high)));
  std::vector<double> at(count + 1);
  std::vector<KyrMathVector> tangents(count + 1);
  for (int i = 0; i <= count; ++i) {
    at[i] = i == count ? high : low + (high - low) * i / count;
    tangents[i] = EvalFirstDerivative(KyrCrvParam(at[i]));
  }
  for (int axis = 0; axis < 3; ++axis) {
    for (int i = 0; i < count; ++i) {
      double a = at[i], b = at[i + 1];
      double fa = CoordinateOf(tangents[i], axis);
      const double fb = CoordinateOf(tangents[i + 1], axis);
      if (fa == 0.0) {
        found.AddInside(EvalPoint(KyrCrvParam(a)));
        continue;
      }
      if ((fa > 0.0) == (fb > 0.0) || fb == 0.0) continue;
      for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (a + b);
        if (m <= a || m >= b) break;
        const double fm = CoordinateOf(EvalFirstDerivative(KyrCrvParam(m)), axis);
        if (fm == 0.0) {
          a = b = m;
          break;
        }
        if ((fm > 0.0) == (fa > 0.0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      found.AddInside(EvalPoint(KyrCrvParam(a)));
      found.AddInside(EvalPoint(KyrCrvParam(b)));
    }
  }
  box = found;
  return true;
}

unsigned int KyrPLine::GetVolatileType() const { return KyrGeometricTypes::kPLine; }

KyrOrxObject* KyrPLine::NewSameType(KyrOrxContainer* container) const {
  return new KyrPLine(container);
}
