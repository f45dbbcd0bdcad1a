#include "KyrPConic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyrElementarySurface.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathBox.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// The principal argument of the complex number re + i im.
double Arg(double re, double im) { return std::atan2(im, re); }

// Calls `add` with each t of [low, high] where p cos t + q sin t + r vanishes, at every turn.
template <typename Add>
void ForEachRoot(double p, double q, double r, double low, double high, Add&& add) {
  const double rho = std::hypot(p, q);
  if (rho == 0.0 || std::fabs(r) > rho) return;
  const double psi = std::atan2(q, p);
  const double half = std::acos(std::clamp(-r / rho, -1.0, 1.0));
  for (const double root : {psi + half, psi - half})
    for (double t = root + std::ceil((low - root) / kTurn) * kTurn; t <= high; t += kTurn) add(t);
}

}  // namespace

KyrPConic::KyrPConic(KyrOrxContainer* container, KyrSurface* surface, const KyrMathVector& centre,
                     const KyrMathVector& first, const KyrMathVector& second, bool latitude,
                     int nappe, const double map[6])
    : KyrPCurve(container, surface),
      centre_(centre),
      first_(first),
      second_(second),
      latitude_(latitude),
      nappe_(nappe) {
  std::copy(map, map + 6, map_);
  Prepare();
}

KyrPConic::KyrPConic(KyrOrxContainer* container) : KyrPCurve(container, nullptr) { Prepare(); }

KYR_GEOMETRY_DEFINE_META(KyrPConic, KyrPCurve)

// The projection along the axis is (x, y)(t) = c + M e(t), e(t) = (cos t, sin t), M the matrix of
// columns (first x, first y) and (second x, second y). With det M != 0 it is M (e(t) - s) for
// s = -M^-1 c: the axis lies inside the ellipse when |s| < 1 (the angle turns with the sign of
// det M), outside when |s| > 1, and the ellipse comes no nearer to it than
// sigma_min(M) | |s| - 1 |. With det M = 0 it is a segment along the line through c, which
// must stay apart from the axis.
bool KyrPConic::Follows(const KyrMathVector& centre, const KyrMathVector& first,
                        const KyrMathVector& second, double clearance, int& winding) {
  const double cx = centre.GetX(), cy = centre.GetY();
  const double ax = first.GetX(), ay = first.GetY(), bx = second.GetX(), by = second.GetY();
  const double det = ax * by - bx * ay;
  const double frobenius = ax * ax + ay * ay + bx * bx + by * by;
  if (!std::isfinite(det) || !std::isfinite(cx) || !std::isfinite(cy)) return false;
  if (std::fabs(det) <= 1.0e-12 * frobenius) {
    // The segment's direction: the longer of the two projected half diameters.
    const bool useFirst = ax * ax + ay * ay >= bx * bx + by * by;
    const double ux = useFirst ? ax : bx, uy = useFirst ? ay : by;
    const double length = std::hypot(ux, uy);
    const double distance =
        length > 0.0 ? std::fabs(cx * uy - cy * ux) / length : std::hypot(cx, cy);
    winding = 0;
    return distance > clearance;
  }
  const double sx = -(by * cx - bx * cy) / det;
  const double sy = -(-ay * cx + ax * cy) / det;
  const double size = std::hypot(sx, sy);
  const double root = std::sqrt(std::max(0.0, frobenius * frobenius - 4.0 * det * det));
  const double sigmaMin = std::sqrt(std::max(0.0, 0.5 * (frobenius - root)));
  if (!(sigmaMin * std::fabs(size - 1.0) > clearance)) return false;
  winding = size < 1.0 ? (det > 0.0 ? 1 : -1) : 0;
  return true;
}

void KyrPConic::Prepare() {
  const double cx = centre_.GetX(), cy = centre_.GetY();
  const double ax = first_.GetX(), ay = first_.GetY(), bx = second_.GetX(), by = second_.GetY();
  const double det = ax * by - bx * ay;
  const double frobenius = ax * ax + ay * ay + bx * bx + by * by;
  reference_ = std::atan2(nappe_ * cy, nappe_ * cx);
  segment_ = !(std::fabs(det) > 1.0e-12 * frobenius);
  if (segment_) {
    winding_ = 0;
    return;
  }
  detSign_ = det > 0.0 ? 1 : -1;
  sRe_ = -(by * cx - bx * cy) / det;
  sIm_ = -(-ay * cx + ax * cy) / det;
  winding_ = std::hypot(sRe_, sIm_) < 1.0 ? detSign_ : 0;
  // M z = alpha z + beta conj(z) for the complex z = u + i v.
  alphaRe_ = 0.5 * (ax + by);
  alphaIm_ = 0.5 * (ay - bx);
  betaRe_ = 0.5 * (ax - by);
  betaIm_ = 0.5 * (ay + bx);
}

// (x, y) = M q with q = e(t) - s. The argument theta of q runs continuously as
// t + Arg(1 - s e^-it) when |s| < 1 and as Arg(-s) + Arg(1 - e^it / s) otherwise (both principal
// arguments of numbers of positive real part). Then M e^i theta = alpha e^i theta (1 +
// (beta / alpha) e^-2i theta) when det M > 0 and beta e^-i theta (1 + (alpha / beta) e^2i theta)
// when det M < 0, whose arguments run continuously the same way. The far nappe adds a half turn.
double KyrPConic::ContinuousAngle(double t) const {
  const KyrMathVector r = centre_ + first_ * std::cos(t) + second_ * std::sin(t);
  if (segment_) {
    const double raw = std::atan2(nappe_ * r.GetY(), nappe_ * r.GetX());
    return reference_ + std::remainder(raw - reference_, kTurn);
  }
  const double c = std::cos(t), s = std::sin(t);
  double theta = 0.0;
  if (winding_ != 0) {
    // s e^-it
    const double re = sRe_ * c + sIm_ * s, im = sIm_ * c - sRe_ * s;
    theta = t + Arg(1.0 - re, -im);
  } else {
    // e^it / s = e^it conj(s) / |s|^2
    const double norm = sRe_ * sRe_ + sIm_ * sIm_;
    const double re = (c * sRe_ + s * sIm_) / norm, im = (s * sRe_ - c * sIm_) / norm;
    theta = Arg(-sRe_, -sIm_) + Arg(1.0 - re, -im);
  }
  double phi = 0.0;
  if (detSign_ > 0) {
    // (beta / alpha) e^-2i theta
    const double norm = alphaRe_ * alphaRe_ + alphaIm_ * alphaIm_;
    const double qRe = (betaRe_ * alphaRe_ + betaIm_ * alphaIm_) / norm;
    const double qIm = (betaIm_ * alphaRe_ - betaRe_ * alphaIm_) / norm;
    const double c2 = std::cos(2.0 * theta), s2 = std::sin(2.0 * theta);
    const double re = qRe * c2 + qIm * s2, im = qIm * c2 - qRe * s2;
    phi = Arg(alphaRe_, alphaIm_) + theta + Arg(1.0 + re, im);
  } else {
    // (alpha / beta) e^2i theta
    const double norm = betaRe_ * betaRe_ + betaIm_ * betaIm_;
    const double qRe = (alphaRe_ * betaRe_ + alphaIm_ * betaIm_) / norm;
    const double qIm = (alphaIm_ * betaRe_ - alphaRe_ * betaIm_) / norm;
    const double c2 = std::cos(2.0 * theta), s2 = std::sin(2.0 * theta);
    const double re = qRe * c2 - qIm * s2, im = qIm * c2 + qRe * s2;
    phi = Arg(betaRe_, betaIm_) - theta + Arg(1.0 + re, im);
  }
  if (nappe_ < 0) phi += std::numbers::pi;
  // The point's own angle, at the turn of the continuous one.
  const double raw = std::atan2(nappe_ * r.GetY(), nappe_ * r.GetX());
  return raw + kTurn * std::round((phi - raw) / kTurn);
}

namespace {

// The first and second derivatives of the local (u, v) of the conic at t.
struct LocalJet {
  double du, dv, duu, dvv;
};

LocalJet JetOf(const KyrMathVector& centre, const KyrMathVector& first, const KyrMathVector& second,
               bool latitude, double t) {
  const double c = std::cos(t), s = std::sin(t);
  const KyrMathVector r = centre + first * c + second * s;
  const KyrMathVector r1 = second * c - first * s;
  const KyrMathVector r2 = (first * c + second * s) * -1.0;
  const double x = r.GetX(), y = r.GetY(), z = r.GetZ();
  const double x1 = r1.GetX(), y1 = r1.GetY(), z1 = r1.GetZ();
  const double x2 = r2.GetX(), y2 = r2.GetY(), z2 = r2.GetZ();
  LocalJet jet{};
  const double d = x * x + y * y;
  const double n = x * y1 - y * x1;
  const double n1 = x * y2 - y * x2;
  const double d1 = 2.0 * (x * x1 + y * y1);
  jet.du = n / d;
  jet.duu = (n1 * d - n * d1) / (d * d);
  if (!latitude) {
    jet.dv = z1;
    jet.dvv = z2;
    return jet;
  }
  const double rho = std::sqrt(d);
  const double rho1 = (x * x1 + y * y1) / rho;
  const double rho2 = (x1 * x1 + y1 * y1 + x * x2 + y * y2 - rho1 * rho1) / rho;
  const double big = rho * rho + z * z;
  const double num = rho * z1 - z * rho1;
  const double num1 = rho * z2 - z * rho2;
  const double big1 = 2.0 * (rho * rho1 + z * z1);
  jet.dv = num / big;
  jet.dvv = (num1 * big - num * big1) / (big * big);
  return jet;
}

}  // namespace

KyrSurParam KyrPConic::EvalParam(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  const KyrMathVector r = centre_ + first_ * std::cos(t) + second_ * std::sin(t);
  const double u = ContinuousAngle(t);
  const double v = latitude_ ? std::atan2(r.GetZ(), std::hypot(r.GetX(), r.GetY())) : r.GetZ();
  return KyrSurParam(map_[0] * u + map_[1] * v + map_[2], map_[3] * u + map_[4] * v + map_[5]);
}

void KyrPConic::EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const {
  const LocalJet jet = JetOf(centre_, first_, second_, latitude_, param.GetParam());
  du = map_[0] * jet.du + map_[1] * jet.dv;
  dv = map_[3] * jet.du + map_[4] * jet.dv;
}

void KyrPConic::EvalParamSecondDerivative(const KyrCrvParam& param, double& duu,
                                          double& dvv) const {
  const LocalJet jet = JetOf(centre_, first_, second_, latitude_, param.GetParam());
  duu = map_[0] * jet.duu + map_[1] * jet.dvv;
  dvv = map_[3] * jet.duu + map_[4] * jet.dvv;
}

void KyrPConic::GetLimits(KyrCrvLimits& limits) const {
  limits = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(kTurn));
}

// The angle is extreme where x y' - y x' = p cos t + q sin t + r vanishes, with
// p = cx by - cy bx, q = cy ax - cx ay, r = ax by - ay bx; the height (z, or the latitude, which
// grows with z on the sphere) where z' = bz cos t - az sin t does.
void KyrPConic::GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const {
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  std::vector<double> ts{low, high};
  const double cx = centre_.GetX(), cy = centre_.GetY();
  const double ax = first_.GetX(), ay = first_.GetY(), bx = second_.GetX(), by = second_.GetY();
  auto add = [&](double t) { ts.push_back(t); };
  ForEachRoot(cx * by - cy * bx, cy * ax - cx * ay, ax * by - ay * bx, low, high, add);
  ForEachRoot(second_.GetZ(), -first_.GetZ(), 0.0, low, high, add);
  double uLow = 0.0, uHigh = 0.0, vLow = 0.0, vHigh = 0.0;
  bool first = true;
  for (const double t : ts) {
    const KyrMathVector r = centre_ + first_ * std::cos(t) + second_ * std::sin(t);
    const double u = ContinuousAngle(t);
    const double v = latitude_ ? std::atan2(r.GetZ(), std::hypot(r.GetX(), r.GetY())) : r.GetZ();
    uLow = first ? u : std::min(uLow, u);
    uHigh = first ? u : std::max(uHigh, u);
    vLow = first ? v : std::min(vLow, v);
    vHigh = first ? v : std::max(vHigh, v);
    first = false;
  }
  covered.SetToEmpty();
  for (const double u : {uLow, uHigh})
    for (const double v : {vLow, vHigh})
      covered.AddInside(
          KyrSurParam(map_[0] * u + map_[1] * v + map_[2], map_[3] * u + map_[4] * v + map_[5]));
}

// Along each axis of space the coordinate is c + a cos t + b sin t, extreme at atan2(b, a) and
// the opposite angle (KyrEllipse's rule).
bool KyrPConic::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  const auto* surface = dynamic_cast<const KyrElementarySurface*>(GetSurface());
  if (!GetSurface()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const double turns = map_[2] / kTurn;
  if (!surface || map_[0] != 1.0 || map_[1] != 0.0 || map_[3] != 0.0 || map_[4] != 1.0 ||
      map_[5] != 0.0 || std::fabs(turns - std::round(turns)) > 1.0e-12)
    return false;
  const KyrMathVector& X = surface->GetFirstDirection();
  const KyrMathVector& Y = surface->GetSecondDirection();
  const KyrMathVector& Z = surface->GetThirdDirection();
  const KyrMathPoint c =
      surface->GetOrigin() + X * centre_.GetX() + Y * centre_.GetY() + Z * centre_.GetZ();
  const KyrMathVector a = X * first_.GetX() + Y * first_.GetY() + Z * first_.GetZ();
  const KyrMathVector b = X * second_.GetX() + Y * second_.GetY() + Z * second_.GetZ();
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  auto at = [&](double t) { return c + a * std::cos(t) + b * std::sin(t); };
  KyrMathBox result(at(low), at(high));
  const double as[3] = {a.GetX(), a.GetY(), a.GetZ()};
  const double bs[3] = {b.GetX(), b.GetY(), b.GetZ()};
  for (int axis = 0; axis < 3; ++axis) {
    if (as[axis] == 0.0 && bs[axis] == 0.0) continue;
    const double base = std::atan2(bs[axis], as[axis]);
    for (const double extreme : {base, base + std::numbers::pi}) {
      const double t = extreme + std::ceil((low - extreme) / kTurn) * kTurn;
      if (t <= high) result.AddInside(at(t));
    }
  }
  box = result;
  return true;
}

unsigned int KyrPConic::GetVolatileType() const { return KyrGeometricTypes::kPConic; }

KyrOrxObject* KyrPConic::NewSameType(KyrOrxContainer* container) const {
  return new KyrPConic(container);
}
