#include "KyrElementarySurface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "KyrGeometryMetaDefine.h"
#include "KyrGeometryStream.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxStream.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryStream;

namespace {
constexpr double kTwoPi = 2.0 * KyrPI;
// How far from orthonormal the directions of a record may be (rounding of the writer's values).
constexpr double kFrameSlack = 1.0e-9;

// Whether two coordinates agree up to their rounding.
bool Same(double a, double b) {
  return std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool Same(const KyrMathVector& a, const KyrMathVector& b) {
  return Same(a.GetX(), b.GetX()) && Same(a.GetY(), b.GetY()) && Same(a.GetZ(), b.GetZ());
}

// The angle u + 2 k pi of [low, high] met first from `low`, when there is one: the points of the
// surface repeat every turn, so a later turn adds no new point, however many turns the limits
// cover.
void AnglesWithin(double u, double low, double high, std::vector<double>& out) {
  const double first = u + kTwoPi * std::ceil((low - u) / kTwoPi);
  if (first <= high) out.push_back(first);
}

double Coordinate(const KyrMathVector& v, int i) {
  return i == 0 ? v.GetX() : (i == 1 ? v.GetY() : v.GetZ());
}
}  // namespace

KYR_GEOMETRY_DEFINE_META(KyrElementarySurface, KyrSurface)

KyrElementarySurface::KyrElementarySurface(KyrOrxContainer* container, const KyrMathPoint& origin,
                                           const KyrMathVector& first, const KyrMathVector& second,
                                           const KyrMathVector& third)
    : KyrSurface(container), origin_(origin), first_(first), second_(second), third_(third) {}

KyrElementarySurface::KyrElementarySurface(KyrOrxContainer* container) : KyrSurface(container) {}

void KyrElementarySurface::GetAxisSystem(KyrMathAxis& axis) const {
  axis.Set(origin_, first_, second_, third_);
}

void KyrElementarySurface::SetAxisSystem(const AxisSystem& axes) {
  origin_ = axes.origin;
  first_ = axes.first;
  second_ = axes.second;
  third_ = axes.third;
}

KyrMathVector KyrElementarySurface::Radial(double u) const {
  return first_ * std::cos(u) + second_ * std::sin(u);
}

KyrMathVector KyrElementarySurface::Tangential(double u) const {
  return first_ * -std::sin(u) + second_ * std::cos(u);
}

KyrMathPoint KyrElementarySurface::EvalPoint(const KyrSurParam& param) const {
  double radius = 0.0, height = 0.0;
  EvalProfile(param.GetV(), 0, radius, height);
  return origin_ + (Radial(param.GetU()) * radius + third_ * height);
}

void KyrElementarySurface::EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                                                KyrMathVector& dv) const {
  double r0 = 0.0, h0 = 0.0, r1 = 0.0, h1 = 0.0;
  EvalProfile(param.GetV(), 0, r0, h0);
  EvalProfile(param.GetV(), 1, r1, h1);
  du = Tangential(param.GetU()) * r0;
  dv = Radial(param.GetU()) * r1 + third_ * h1;
}

void KyrElementarySurface::EvalSecondDerivatives(const KyrSurParam& param, KyrMathVector& duu,
                                                 KyrMathVector& duv, KyrMathVector& dvv) const {
  double r0 = 0.0, h0 = 0.0, r1 = 0.0, h1 = 0.0, r2 = 0.0, h2 = 0.0;
  EvalProfile(param.GetV(), 0, r0, h0);
  EvalProfile(param.GetV(), 1, r1, h1);
  EvalProfile(param.GetV(), 2, r2, h2);
  const KyrMathVector e = Radial(param.GetU());
  duu = e * -r0;
  duv = Tangential(param.GetU()) * r1;
  dvv = e * r2 + third_ * h2;
}

void KyrElementarySurface::EvalThirdDerivatives(const KyrSurParam& param, KyrMathVector& duuu,
                                                KyrMathVector& duuv, KyrMathVector& duvv,
                                                KyrMathVector& dvvv) const {
  double r[4] = {0.0, 0.0, 0.0, 0.0};
  double h[4] = {0.0, 0.0, 0.0, 0.0};
  for (int order = 0; order < 4; ++order) EvalProfile(param.GetV(), order, r[order], h[order]);
  const KyrMathVector e = Radial(param.GetU());
  const KyrMathVector t = Tangential(param.GetU());
  duuu = t * -r[0];
  duuv = e * -r[1];
  duvv = t * r[2];
  dvvv = e * r[3] + third_ * h[3];
}

bool KyrElementarySurface::InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const {
  const KyrMathVector offset = point - origin_;
  const double x = offset.Dot(first_);
  const double y = offset.Dot(second_);
  const double height = offset.Dot(third_);
  const double radius = std::hypot(x, y);
  double u = radius > 0.0 ? std::atan2(y, x) : 0.0;
  if (u < 0.0) u += kTwoPi;
  if (u >= kTwoPi) u = 0.0;
  param.SetParams(u, ProjectOnProfile(radius, height));
  return true;
}

// The extremes of a coordinate c(u, v) = O_i + radius(v) e_i(u) + height(v) Z_i over a rectangle
// of parameters lie at u where it is extreme along the parallels (e_i'(u) = 0) or on the sides
// u = low and u = high, and, for such a u, at v where it is extreme along the profile or on the
// sides v = low and v = high. Those pairs are few: their points make the exact box.
bool KyrElementarySurface::GetBoundingBox(const KyrSurLimits& limits, KyrMathBox& box) const {
  if (limits.IsEmpty()) return false;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  KyrMathBox result;
  std::vector<double> us;
  std::vector<double> vs;
  for (int i = 0; i < 3; ++i) {
    const double a = Coordinate(first_, i);
    const double b = Coordinate(second_, i);
    const double c = Coordinate(third_, i);
    us.assign({lowU, highU});
    if (a != 0.0 || b != 0.0) {
      const double extreme = std::atan2(b, a);
      AnglesWithin(extreme, lowU, highU, us);
      AnglesWithin(extreme + KyrPI, lowU, highU, us);
    }
    for (double u : us) {
      vs.assign({lowV, highV});
      double params[2] = {0.0, 0.0};
      const double radial = a * std::cos(u) + b * std::sin(u);
      const int count = GetStationaryProfileParams(radial, c, params);
      // The profiles with such points are circles: their angles repeat every turn.
      for (int k = 0; k < count; ++k) AnglesWithin(params[k], lowV, highV, vs);
      for (double v : vs) result.AddInside(EvalPoint(KyrSurParam(u, v)));
    }
  }
  box = result;
  return true;
}

bool KyrElementarySurface::IsClosedU() const { return true; }

KyrSurface* KyrElementarySurface::GetCanonicalSurface() { return this; }

KyrSurface* KyrElementarySurface::GetUnderlyingSurface() { return this; }

double KyrElementarySurface::GetParamTransformationScale() const { return 1.0; }

void KyrElementarySurface::GetNumberOfPatches(int& countU, int& countV) const {
  countU = 1;
  countV = 1;
}

bool KyrElementarySurface::GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const {
  if (indexU != 1 || indexV != 1) return false;
  GetLimits(limits);
  return true;
}

bool KyrElementarySurface::GetPatchBox(int indexU, int indexV, KyrMathBox& box) const {
  if (indexU != 1 || indexV != 1) return false;
  KyrSurLimits limits;
  GetLimits(limits);
  return GetBoundingBox(limits, box);
}

void KyrElementarySurface::GetPatchOfParam(const KyrSurParam&, int& indexU, int& indexV) const {
  indexU = 1;
  indexV = 1;
}

KyrOrxStreamImpl& KyrElementarySurface::StreamAxisSystem(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 0, 0);
  WriteVector(out, origin_ - KyrMathPoint(), "OriginX", "OriginY", "OriginZ");
  WriteVector(out, first_, "FirstX", "FirstY", "FirstZ");
  WriteVector(out, second_, "SecondX", "SecondY", "SecondZ");
  WriteVector(out, third_, "ThirdX", "ThirdY", "ThirdZ");
  return out;
}

KyrElementarySurface::AxisSystem KyrElementarySurface::UnStreamAxisSystem(KyrOrxStreamImpl& in) {
  AxisSystem axes;
  const KyrMathVector o = ReadVector(in, "OriginX", "OriginY", "OriginZ");
  axes.first = ReadVector(in, "FirstX", "FirstY", "FirstZ");
  axes.second = ReadVector(in, "SecondX", "SecondY", "SecondZ");
  axes.third = ReadVector(in, "ThirdX", "ThirdY", "ThirdZ");
  const KyrMathVector* d[3] = {&axes.first, &axes.second, &axes.third};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]->Norm() - 1.0) > kFrameSlack)
      Refuse(KyrOrxStreamError::kCountOutOfRange, "ThirdX");
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(d[i]->Dot(*d[j])) > kFrameSlack)
        Refuse(KyrOrxStreamError::kCountOutOfRange, "ThirdX");
  }
  axes.origin = KyrMathPoint() + o;
  return axes;
}

KyrElementarySurface::AxisSystem KyrElementarySurface::ImageOf(
    const KyrMathTransformation& transformation) const {
  AxisSystem image;
  image.origin = transformation * origin_;
  image.first = transformation * first_;
  image.second = transformation * second_;
  image.third = transformation * third_;
  // A similarity gives the three images the length of its ratio.
  image.ratio = image.first.Normalize();
  image.second.Normalize();
  image.third.Normalize();
  return image;
}

KyrElementarySurface::AxisSystem KyrElementarySurface::AxisSystemImage(
    const KyrTransfoManager& manager) const {
  // The managers take similarities only.
  return ImageOf(*manager.GetMathTransformation());
}

double KyrElementarySurface::MoveAxisSystem(const KyrTransfoManager& manager) {
  const AxisSystem image = AxisSystemImage(manager);
  SetAxisSystem(image);
  return image.ratio;
}

bool KyrElementarySurface::IsAxisSystemImage(const KyrElementarySurface& other,
                                             const KyrMathTransformation& transformation) const {
  const AxisSystem image = ImageOf(transformation);
  return Same(image.origin - KyrMathPoint(), other.origin_ - KyrMathPoint()) &&
         Same(image.first, other.first_) && Same(image.second, other.second_) &&
         Same(image.third, other.third_);
}

void KyrElementarySurface::RecordHeightMap(KyrTransfoManager& manager, double ratio) const {
  if (ratio != 1.0)
    manager.SetTransfoUV(this, KyrMathTransformation2D(1.0, 0.0, 0.0, ratio, 0.0, 0.0));
}

// The angle of the point nearest to `target` on an arc of angles [low, high] of a circle: the
// angle `best` of the circle's nearest point when a turn of it falls in the arc, else the nearer
// end (the distance along a circle has one minimum and one maximum).
namespace {
double NearestAngle(double best, double low, double high,
                    const std::function<double(double)>& distance) {
  const double shifted = best + kTwoPi * std::ceil((low - best) / kTwoPi);
  if (shifted <= high) return shifted;
  return distance(low) <= distance(high) ? low : high;
}
}  // namespace

bool KyrElementarySurface::GetNearestParamWithin(const KyrMathPoint& point,
                                                 const KyrSurLimits& limits, double slack,
                                                 KyrSurParam& param) const {
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  KyrSurParam foot;
  InvertPoint(point, foot);
  KyrMathVector du, dv;
  EvalFirstDerivatives(foot, du, dv);
  const bool anyU = du.Norm() <= slack;
  const double slackU = anyU ? kTwoPi : slack / du.Norm();
  const double slackV = dv.Norm() > 0.0 ? slack / dv.Norm() : 0.0;
  const double u = foot.GetU() + kTwoPi * std::ceil((lowU - slackU - foot.GetU()) / kTwoPi);
  double v = foot.GetV();
  if (IsClosedV()) v += kTwoPi * std::ceil((lowV - slackV - v) / kTwoPi);
  if ((anyU || u <= highU + slackU) && v >= lowV - slackV && v <= highV + slackV) {
    param.SetParams(std::clamp(anyU ? foot.GetU() : u, lowU, highU), std::clamp(v, lowV, highV));
    return true;
  }
  auto distanceAt = [&](double a, double b) {
    return point.DistanceTo(EvalPoint(KyrSurParam(a, b)));
  };
  // The point in the frame of the axis system.
  const KyrMathVector offset = point - origin_;
  const double x = offset.Dot(first_);
  const double y = offset.Dot(second_);
  const double z = offset.Dot(third_);
  const double angle = std::hypot(x, y) > 0.0 ? std::atan2(y, x) : 0.0;
  KyrSurParam best;
  double bestDistance = -1.0;
  auto consider = [&](double a, double b) {
    const double d = distanceAt(a, b);
    if (bestDistance < 0.0 || d < bestDistance) {
      bestDistance = d;
      best.SetParams(a, b);
    }
  };
  // The parallels v = low and v = high: circles about the axis, nearest at the point's angle.
  for (double side : {lowV, highV})
    consider(NearestAngle(angle, lowU, highU, [&](double a) { return distanceAt(a, side); }), side);
  // The meridians u = low and u = high: the profile in the half plane of that angle, where the
  // point stands at (its part along e(u), its height).
  for (double side : {lowU, highU}) {
    const double along = x * std::cos(side) + y * std::sin(side);
    double r0 = 0.0, h0 = 0.0, slope = 0.0, rise = 0.0, bend = 0.0, lift = 0.0;
    EvalProfile(0.0, 0, r0, h0);
    EvalProfile(0.0, 1, slope, rise);
    EvalProfile(0.0, 2, bend, lift);
    if (bend == 0.0 && lift == 0.0) {
      // A straight profile (r0, h0) + v (slope, rise): the projection on its line, kept in the
      // side.
      const double t = ((along - r0) * slope + (z - h0) * rise) / (slope * slope + rise * rise);
      consider(side, std::clamp(t, lowV, highV));
    } else {
      // A circle, whose nearest point to (along, z) the projection on the profile gives.
      consider(side, NearestAngle(ProjectOnProfile(along, z), lowV, highV,
                                  [&](double b) { return distanceAt(side, b); }));
    }
  }
  param = best;
  return false;
}
