/*
 * Projects a limited straight or circular curve onto a plane, along a given direction or the
 * plane's normal, and gives the image as a p-curve, or as a point when it is no longer than the
 * tolerance. The constructor settles the kind of curve and the limits; RunOperator treats the
 * straight case itself and hands circles to RunOnCircle, and both fill the same solution lists.
 * The curve and point cursors share one current solution, so stepping through either list changes
 * what the common getters read. The setters reset the run, and solutions can be read only after a
 * new one.
 */
#include "KyrProjectionCrvSur.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrCircularCurve.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathConstants.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"

namespace {
// Below this cosine between the direction and the normal, the direction runs along the plane.
constexpr double kParallelCosine = 1.0e-12;
}  // namespace

KyrProjectionCrvSur::KyrProjectionCrvSur(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration, KyrCurve* curve,
                                         const KyrCrvLimits* crvLimits, KyrSurface* surface,
                                         const KyrSurLimits* surLimits,
                                         const KyrMathDirection* direction, int skill)
    : KyrGeoOperator(factory, configuration, "KyrProjectionCrvSur", skill),
      curve_(curve),
      surface_(surface),
      hasDirection_(direction != nullptr) {
  // A null `direction` pointer is accepted and stands for the plane's normal; a direction that is
  // itself null is refused, as nothing could be projected along it.
  if (!factory || !curve || !surface || (direction && direction->IsNull()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateProjection");
  KyrGeoStraightCurve carrier;
  const bool straight = KyrGeoStraightCurve::Of(curve, carrier);
  circular_ = !straight && KyrIsCircularCurve(*curve);
  // Both runs static_cast the surface to KyrPlane without a check of their own; this dynamic_cast
  // is what makes that valid.
  if ((!straight && !circular_) || !dynamic_cast<KyrPlane*>(surface))
    ThrowUnsupportedOperands("KyrCreateProjection");
  if (crvLimits) {
    crvLimits_ = *crvLimits;
  } else {
    curve->GetLimits(crvLimits_);
  }
  if (surLimits) surLimits_ = *surLimits;
  // Limits given but empty are treated as if none were given.
  if (surLimits_.IsEmpty()) surface->GetLimits(surLimits_);
  if (direction) direction_ = *direction;
}

KyrProjectionCrvSur::~KyrProjectionCrvSur() = default;

KyrProjectionCrvSur* KyrCreateProjection(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration, KyrCurve* curve,
                                         const KyrCrvLimits* crvLimits, KyrSurface* surface,
                                         const KyrSurLimits* surLimits,
                                         const KyrMathDirection* direction, int skill) {
  return new KyrProjectionCrvSur(factory, configuration, curve, crvLimits, surface, surLimits,
                                 direction, skill);
}

// Kept as given; each run raises it to the factory's resolution, so a smaller value has no further
// effect.
void KyrProjectionCrvSur::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

// A straight image is cut at the surface limits. A circular one is not cut: when its box crosses
// the limits, the run raises unsupported operands.
void KyrProjectionCrvSur::SetClipToSurfaceLimits() {
  clip_ = true;
  ResetRun();
}

// When off, an image no longer than the tolerance is dropped: it gives no solution of either kind.
void KyrProjectionCrvSur::SetPointSolutions(int give) {
  pointSolutions_ = give != 0;
  ResetRun();
}

void KyrProjectionCrvSur::SetMaxDistance(double distance) {
  maxDistance_ = distance;
  ResetRun();
}

void KyrProjectionCrvSur::SetOnSurfaceOnly() {
  onSurfaceOnly_ = true;
  ResetRun();
}

void KyrProjectionCrvSur::SetVertexIndices(int number) {
  vertexIndices_ = number != 0;
  ResetRun();
}

// The curve runs X(t) = O + t V. Along the unit direction D (the normal N by default), the
// image of X(t) is X(t) + s(t) D with s(t) = -h(t) / (D.N), h the height over the plane: both
// s and the image are affine in t, so the image of the segment is a segment A + t B and the
// distance |s(t)| is largest at an end of any part of it.
int KyrProjectionCrvSur::RunOperator() {
  // `current_` points into these vectors, so it must be reset along with them.
  curves_.clear();
  points_.clear();
  curveCursor_ = -1;
  pointCursor_ = -1;
  current_ = nullptr;
  if (circular_) return RunOnCircle();
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const double tolerance = std::max(tolerance_, resolution);
  KyrGeoStraightCurve carrier;
  KyrGeoStraightCurve::Of(curve_, carrier);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*surface_));
  const KyrMathVector& normal = frame.GetNormal();
  const KyrMathVector direction = hasDirection_ ? direction_.GetVector() : normal;
  const double cosine = direction.Dot(normal);
  // A direction along the plane never reaches it: the run succeeds without solutions, and the
  // divisions by `cosine` below are kept away from zero.
  if (std::fabs(cosine) <= kParallelCosine) return 0;

  const KyrMathPoint& origin = carrier.GetOrigin();
  const KyrMathVector& vector = carrier.GetVector();
  // Example with the plane z = 0 projected along its normal: an origin at height 3 and V = (1, 0,
  // -1) give s0 = -3 and ds = 1, so the image vector is (1, 0, 0) and the line meets the plane at
  // t = 3.
  const double s0 = -frame.SignedDistance(origin) / cosine;
  const double ds = -vector.Dot(normal) / cosine;
  const KyrMathPoint imageOrigin = origin + direction * s0;
  const KyrMathVector imageVector = vector + direction * ds;
  const double imageSpeed = imageVector.Norm();
  auto distanceAt = [&](double t) { return std::fabs(s0 + t * ds); };

  const double curveLow = crvLimits_.GetLow().GetParam();
  const double curveHigh = crvLimits_.GetHigh().GetParam();
  double low = curveLow;
  double high = curveHigh;
  // A positive maximum distance takes precedence over the on-surface request, whose bound is the
  // tolerance; 0 means no bound.
  const double bound = maxDistance_ > 0.0 ? maxDistance_ : (onSurfaceOnly_ ? tolerance : 0.0);
  if (bound > 0.0) {
    // The line is parallel to the plane, so its distance is the same all along: the segment is
    // kept whole or dropped whole.
    if (ds == 0.0) {
      if (std::fabs(s0) > bound) return 0;
    } else {
      // Solves |s0 + t ds| = bound for both signs. With s0 = -3, ds = 1 and bound 2, t runs from 1
      // to 5; the swap restores the order when ds is negative. Limits that only touch this range
      // leave low == high, which goes on as a point.
      double a = (-bound - s0) / ds;
      double b = (bound - s0) / ds;
      if (a > b) std::swap(a, b);
      low = std::max(low, a);
      high = std::min(high, b);
      if (low > high) return 0;
    }
  }

  // Speed times parameter range is the length of the image. A line running along the direction has
  // speed 0 and so goes to the point branch without being clipped as a line.
  const bool degenerate = imageSpeed * (high - low) <= tolerance;
  if (!degenerate) {
    // The limits widened by half the resolution decide whether the image meets them at all.
    // Without clipping, the cut range is discarded and the segment is kept whole.
    double wideLow = low, wideHigh = high;
    if (!frame.ClipLine(imageOrigin, imageVector, surLimits_, 0.5 * resolution, wideLow, wideHigh))
      return 0;
    if (clip_) {
      // The exact cut can come out empty when the image runs just outside a border, within the
      // widening; the wide range is then used, and its ends are clamped onto the limits further
      // on.
      double exactLow = low, exactHigh = high;
      if (frame.ClipLine(imageOrigin, imageVector, surLimits_, 0.0, exactLow, exactHigh)) {
        low = exactLow;
        high = exactHigh;
      } else {
        low = wideLow;
        high = wideHigh;
      }
    }
  }

  Solution solution{};
  solution.first = KyrCrvParam(low);
  solution.second = KyrCrvParam(high);
  solution.distance = std::max(distanceAt(low), distanceAt(high));
  solution.firstIndex = solution.secondIndex = -1;
  // Tested again because clipping may have shortened the segment to within the tolerance.
  if (degenerate || imageSpeed * (high - low) <= tolerance) {
    if (!pointSolutions_) return 0;
    const double middle = 0.5 * (low + high);
    const KyrSurParam param = frame.ParamOf(imageOrigin + imageVector * middle);
    if (!surLimits_.IsContaining(param, tolerance)) return 0;
    solution.isCurve = false;
    solution.param = KyrGeoPlaneFrame::ClampInto(param, surLimits_);
    // Compared with the limits of the curve, not with the range left by the distance bound: a
    // point found where that bound cuts the middle of the curve is not on a vertex.
    solution.onVertex = curve_->IsEqualForCrvParam(solution.first, crvLimits_.GetLow()) ||
                        curve_->IsEqualForCrvParam(solution.second, crvLimits_.GetHigh());
    points_.push_back(solution);
  } else {
    KyrSurParam start = frame.ParamOf(imageOrigin + imageVector * low);
    KyrSurParam end = frame.ParamOf(imageOrigin + imageVector * high);
    if (clip_) {
      start = KyrGeoPlaneFrame::ClampInto(start, surLimits_);
      end = KyrGeoPlaneFrame::ClampInto(end, surLimits_);
    }
    solution.isCurve = true;
    solution.pcurve = factory->CreatePLine(surface_, start, end);
    if (!solution.pcurve)
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrProjectionCrvSur::Run");
    // Maps the curve parameter onto the p-line, low to 0 and high to 1: for 2 to 6 it is 0.25 t -
    // 0.5.
    solution.mapping = KyrMapX(1.0 / (high - low), -low / (high - low));
    curves_.push_back(solution);
  }
  NumberExtremities();
  return 0;
}

// The circle runs X(t) = C + A cos w(t - t0) + B sin w(t - t0) from t0, the low limit, at the
// angular speed w. The projection along D is affine, x -> x + s(x) D with s(x) = -h(x) / (D.N),
// so the image is P(C) + P'(A) cos + P'(B) sin, P' its linear part: a p-circle of the plane
// whose parameter is the angle w(t - t0). The signed way s along D is s(C) + sA cos + sB sin;
// its extremes over the arc are at the arc's ends or where its derivative vanishes.
int KyrProjectionCrvSur::RunOnCircle() {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const double tolerance = std::max(tolerance_, resolution);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*surface_));
  const KyrMathVector& normal = frame.GetNormal();
  const KyrMathVector direction = hasDirection_ ? direction_.GetVector() : normal;
  const double cosine = direction.Dot(normal);
  if (std::fabs(cosine) <= kParallelCosine) return 0;

  KyrMathPoint centre;
  KyrMathVector axis;
  if (!KyrGetCircleOfCurve(*curve_, centre, axis)) ThrowUnsupportedOperands("KyrProjectionCrvSur");
  const double low = crvLimits_.GetLow().GetParam();
  const double high = crvLimits_.GetHigh().GetParam();
  const KyrMathVector first = curve_->EvalPoint(crvLimits_.GetLow()) - centre;
  const KyrMathVector speed = curve_->EvalFirstDerivative(crvLimits_.GetLow());
  const double radius = first.Norm();
  if (radius <= 0.0 || speed.Norm() <= 0.0) ThrowUnsupportedOperands("KyrProjectionCrvSur");
  // The angular speed is the length of the derivative over the radius. With radius 2, derivative
  // length 4 and limits 1 to 2, the rate is 2 and the turn 2 radians; `second` is then the
  // derivative scaled back to the length of the radius.
  const double rate = speed.Norm() / radius;
  const KyrMathVector second = speed * (1.0 / rate);
  const double turn = rate * (high - low);

  // For vectors only: it leaves out the height of the plane, which enters once, through `sC`.
  auto along = [&](const KyrMathVector& v) { return -v.Dot(normal) / cosine; };
  const double sC = -frame.SignedDistance(centre) / cosine;
  const double sA = along(first), sB = along(second);
  const KyrMathPoint imageCentre = centre + direction * sC;
  const KyrMathVector imageFirst = first + direction * sA;
  const KyrMathVector imageSecond = second + direction * sB;

  // The range of s over the arc.
  auto sAt = [&](double angle) { return sC + sA * std::cos(angle) + sB * std::sin(angle); };
  double sLow = std::min(sAt(0.0), sAt(turn)), sHigh = std::max(sAt(0.0), sAt(turn));
  if (sA != 0.0 || sB != 0.0) {
    // The derivative -sA sin + sB cos vanishes at atan2(sB, sA) and every half turn from it. As
    // atan2 lies between -pi and pi, k from -2 to 4 reaches all such angles in an arc of up to a
    // whole turn. With sA = 0 and sB = 1 they are pi/2 and 3 pi/2; an arc of half a turn keeps
    // only the first.
    const double critical = std::atan2(sB, sA);
    for (int k = -2; k <= 4; ++k) {
      const double angle = critical + k * KyrPI;
      if (angle <= 0.0 || angle >= turn) continue;
      sLow = std::min(sLow, sAt(angle));
      sHigh = std::max(sHigh, sAt(angle));
    }
  }
  const double bound = maxDistance_ > 0.0 ? maxDistance_ : (onSurfaceOnly_ ? tolerance : 0.0);
  if (bound > 0.0) {
    // The whole arc lies farther than the bound on one side of the plane, so there is no solution
    // and no error.
    if (sLow > bound || sHigh < -bound) return 0;
    // Only a part of the arc is near enough: its pieces are not followed.
    if (sLow < -bound || sHigh > bound) ThrowUnsupportedOperands("KyrProjectionCrvSur");
  }

  Solution solution{};
  solution.first = crvLimits_.GetLow();
  solution.second = crvLimits_.GetHigh();
  solution.distance = std::max(std::fabs(sLow), std::fabs(sHigh));
  solution.firstIndex = solution.secondIndex = -1;
  // No longer than the tolerance: the image's speed is never above |P'(A)| + |P'(B)|.
  if (turn * (imageFirst.Norm() + imageSecond.Norm()) <= tolerance) {
    if (!pointSolutions_) return 0;
    const double middle = 0.5 * turn;
    const KyrSurParam param =
        frame.ParamOf(imageCentre + imageFirst * std::cos(middle) + imageSecond * std::sin(middle));
    if (!surLimits_.IsContaining(param, tolerance)) return 0;
    solution.isCurve = false;
    solution.param = KyrGeoPlaneFrame::ClampInto(param, surLimits_);
    // The solution stands for the whole arc, never cut here, so it includes both ends.
    solution.onVertex = true;
    points_.push_back(solution);
    NumberExtremities();
    return 0;
  }
  // A circle whose plane holds the direction has a segment run to and fro for image.
  const KyrMathVector normalOfImage = imageFirst.Cross(imageSecond);
  // The threshold scales with both lengths, so it judges the angle between the vectors and not the
  // size of the circle; `<=` also catches an image vector of zero length, where both sides are 0.
  if (normalOfImage.Norm() <= 1.0e-12 * imageFirst.Norm() * imageSecond.Norm())
    ThrowUnsupportedOperands("KyrProjectionCrvSur");
  double u = 0.0, v = 0.0;
  // `u` and `v` are reused by the second call, so `firstParam` has to be built before it.
  frame.ParamOfVector(imageFirst, u, v);
  const KyrMathVector2D firstParam(u, v);
  frame.ParamOfVector(imageSecond, u, v);
  const KyrMathVector2D secondParam(u, v);
  KyrPCurve* image =
      factory->CreatePCircle(surface_, frame.ParamOf(imageCentre), firstParam, secondParam);
  if (!image)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrProjectionCrvSur::Run");
  const KyrCrvLimits imageLimits(KyrCrvParam(0.0), KyrCrvParam(turn));
  KyrSurLimits covered;
  image->GetSurLimits(imageLimits, covered);
  // Turns half the resolution, a length, into a parameter margin; the larger scale gives the
  // smaller margin. With a resolution of 0.001 and scales 1 and 2 it is 0.00025.
  const double margin = 0.5 * resolution / std::max(frame.GetScaleU(), frame.GetScaleV());
  if (!surLimits_.IsContaining(covered, margin)) {
    // Without clipping, an image lying partly outside the limits is kept whole, as for a straight
    // curve.
    const bool meets = surLimits_.IsIntersecting(covered, margin);
    // Cut by the limits, the arc would fall in pieces: they are not followed.
    if (meets && clip_) {
      // The p-curve already exists in the factory; without this removal it would stay there with
      // no solution referring to it. The same holds for the branch below.
      factory->Remove(image);
      ThrowUnsupportedOperands("KyrProjectionCrvSur");
    }
    if (!meets) {
      factory->Remove(image);
      return 0;
    }
  }
  solution.isCurve = true;
  solution.pcurve = image;
  // Maps the curve parameter to the angle on the p-circle, 0 at the low limit and `turn` at the
  // high one: with rate 2 and limits 1 to 2 it is 2 t - 2, which ends at 2.
  solution.mapping = KyrMapX(rate, -rate * low);
  curves_.push_back(solution);
  NumberExtremities();
  return 0;
}

// Each solution has two extremities numbered in the order curves then points; the extremities
// that stand on the same parameter of the curve share the first number given to it.
void KyrProjectionCrvSur::NumberExtremities() {
  // Without this request the indices keep the -1 set by the run.
  if (!vertexIndices_) return;
  std::vector<std::pair<KyrCrvParam, int>> numbered;
  int next = 0;
  // Looks the parameter up with the curve's own equality and hands out the next number only when
  // it is new. A first curve solution with two distinct ends gets 0 and 1; a later one starting at
  // its end gets 1 again.
  auto numberOf = [&](const KyrCrvParam& param) {
    for (const auto& [known, number] : numbered)
      if (curve_->IsEqualForCrvParam(known, param)) return number;
    numbered.emplace_back(param, next);
    return next++;
  };
  for (std::vector<Solution>* list : {&curves_, &points_}) {
    for (Solution& solution : *list) {
      solution.firstIndex = numberOf(solution.first);
      // The second extremity of a point takes a fresh number that is not recorded, so it differs
      // from the first even at equal parameters, and no later solution can share it.
      solution.secondIndex = solution.isCurve ? numberOf(solution.second) : next++;
    }
  }
}

int KyrProjectionCrvSur::GetNumberOfCurves() const {
  RequireRun("KyrProjectionCrvSur::GetNumberOfCurves");
  return static_cast<int>(curves_.size());
}

// Clears the shared current solution even when it was reached through NextPoint.
void KyrProjectionCrvSur::BeginningCurve() {
  curveCursor_ = -1;
  current_ = nullptr;
}

bool KyrProjectionCrvSur::NextCurve() {
  RequireRun("KyrProjectionCrvSur::NextCurve");
  // The cursor is parked past the end, so further calls keep answering false until BeginningCurve
  // or a new run.
  if (curveCursor_ + 1 >= static_cast<int>(curves_.size())) {
    curveCursor_ = static_cast<int>(curves_.size());
    current_ = nullptr;
    return false;
  }
  current_ = &curves_[++curveCursor_];
  return true;
}

// There is no current solution before the first successful step or after a step that answered
// false; reading then raises kBadArgument. The reference points into the solution lists, which the
// next run clears.
const KyrProjectionCrvSur::Solution& KyrProjectionCrvSur::Current(const char* member) const {
  RequireRun(member);
  if (!current_) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return *current_;
}

KyrPCurve* KyrProjectionCrvSur::GetPCurve() const {
  const Solution& solution = Current("KyrProjectionCrvSur::GetPCurve");
  if (!solution.isCurve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrProjectionCrvSur::GetPCurve");
  return solution.pcurve;
}

// The address lies inside the stored solution, so it must not be kept beyond the next run.
const KyrMapX* KyrProjectionCrvSur::GetMapping() const {
  const Solution& solution = Current("KyrProjectionCrvSur::GetMapping");
  if (!solution.isCurve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrProjectionCrvSur::GetMapping");
  return &solution.mapping;
}

int KyrProjectionCrvSur::GetNumberOfPoints() const {
  RequireRun("KyrProjectionCrvSur::GetNumberOfPoints");
  return static_cast<int>(points_.size());
}

void KyrProjectionCrvSur::BeginningPoint() {
  pointCursor_ = -1;
  current_ = nullptr;
}

// Moves its own cursor but takes over the shared current solution: after a successful step
// GetPCurve raises an error until NextCurve succeeds again.
bool KyrProjectionCrvSur::NextPoint() {
  RequireRun("KyrProjectionCrvSur::NextPoint");
  if (pointCursor_ + 1 >= static_cast<int>(points_.size())) {
    pointCursor_ = static_cast<int>(points_.size());
    current_ = nullptr;
    return false;
  }
  current_ = &points_[++pointCursor_];
  return true;
}

// Guards the members that make sense only for a point; on a curve solution they raise
// kBadArgument.
const KyrProjectionCrvSur::Solution& KyrProjectionCrvSur::CurrentPoint(const char* member) const {
  const Solution& solution = Current(member);
  if (solution.isCurve) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return solution;
}

KyrSurParam KyrProjectionCrvSur::GetSurParam() const {
  return CurrentPoint("KyrProjectionCrvSur::GetSurParam").param;
}

// Each call asks the factory for another point; nothing is kept in the solution.
KyrPointOnSurface* KyrProjectionCrvSur::GetPoint() const {
  return GetFactory()->CreatePointOnSurface(surface_,
                                            CurrentPoint("KyrProjectionCrvSur::GetPoint").param);
}

// The part of the curve whose image shrank to this point, not a single parameter.
KyrCrvLimits KyrProjectionCrvSur::GetLimits() const {
  const Solution& solution = CurrentPoint("KyrProjectionCrvSur::GetLimits");
  return KyrCrvLimits(solution.first, solution.second);
}

bool KyrProjectionCrvSur::IsOnVertex() const {
  return CurrentPoint("KyrProjectionCrvSur::IsOnVertex").onVertex;
}

// Measured along the projection direction, the largest value over the solution's part of the
// curve; for a point solution it may therefore exceed the distance at the middle, where the point
// is taken.
double KyrProjectionCrvSur::GetDistance() const {
  return Current("KyrProjectionCrvSur::GetDistance").distance;
}

void KyrProjectionCrvSur::GetParams(KyrCrvParam& first, KyrCrvParam& second) const {
  const Solution& solution = Current("KyrProjectionCrvSur::GetParams");
  first = solution.first;
  second = solution.second;
}

// Both are -1 unless numbering was requested before the run.
void KyrProjectionCrvSur::GetVertexIndices(int& first, int& second) const {
  const Solution& solution = Current("KyrProjectionCrvSur::GetVertexIndices");
  first = solution.firstIndex;
  second = solution.secondIndex;
}
