#include "KyrProjectionCrvSur.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoStraightCurve.h"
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
  if (!factory || !curve || !surface || (direction && direction->IsNull()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateProjection");
  KyrGeoStraightCurve carrier;
  if (!KyrGeoStraightCurve::Of(curve, carrier) || !dynamic_cast<KyrPlane*>(surface))
    ThrowUnsupportedOperands("KyrCreateProjection");
  if (crvLimits) {
    crvLimits_ = *crvLimits;
  } else {
    curve->GetLimits(crvLimits_);
  }
  if (surLimits) surLimits_ = *surLimits;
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

void KyrProjectionCrvSur::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

void KyrProjectionCrvSur::SetClipToSurfaceLimits() {
  clip_ = true;
  ResetRun();
}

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
  curves_.clear();
  points_.clear();
  curveCursor_ = -1;
  pointCursor_ = -1;
  current_ = nullptr;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const double tolerance = std::max(tolerance_, resolution);
  KyrGeoStraightCurve carrier;
  KyrGeoStraightCurve::Of(curve_, carrier);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*surface_));
  const KyrMathVector& normal = frame.GetNormal();
  const KyrMathVector direction = hasDirection_ ? direction_.GetVector() : normal;
  const double cosine = direction.Dot(normal);
  if (std::fabs(cosine) <= kParallelCosine) return 0;

  const KyrMathPoint& origin = carrier.GetOrigin();
  const KyrMathVector& vector = carrier.GetVector();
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
  const double bound = maxDistance_ > 0.0 ? maxDistance_ : (onSurfaceOnly_ ? tolerance : 0.0);
  if (bound > 0.0) {
    if (ds == 0.0) {
      if (std::fabs(s0) > bound) return 0;
    } else {
      double a = (-bound - s0) / ds;
      double b = (bound - s0) / ds;
      if (a > b) std::swap(a, b);
      low = std::max(low, a);
      high = std::min(high, b);
      if (low > high) return 0;
    }
  }

  const bool degenerate = imageSpeed * (high - low) <= tolerance;
  if (!degenerate) {
    double wideLow = low, wideHigh = high;
    if (!frame.ClipLine(imageOrigin, imageVector, surLimits_, 0.5 * resolution, wideLow, wideHigh))
      return 0;
    if (clip_) {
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
  if (degenerate || imageSpeed * (high - low) <= tolerance) {
    if (!pointSolutions_) return 0;
    const double middle = 0.5 * (low + high);
    const KyrSurParam param = frame.ParamOf(imageOrigin + imageVector * middle);
    if (!surLimits_.IsContaining(param, tolerance)) return 0;
    solution.isCurve = false;
    solution.param = KyrGeoPlaneFrame::ClampInto(param, surLimits_);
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
    solution.mapping = KyrMapX(1.0 / (high - low), -low / (high - low));
    curves_.push_back(solution);
  }
  NumberExtremities();
  return 0;
}

// Each solution has two extremities numbered in the order curves then points; the extremities
// that stand on the same parameter of the curve share the first number given to it.
void KyrProjectionCrvSur::NumberExtremities() {
  if (!vertexIndices_) return;
  std::vector<std::pair<KyrCrvParam, int>> numbered;
  int next = 0;
  auto numberOf = [&](const KyrCrvParam& param) {
    for (const auto& [known, number] : numbered)
      if (curve_->IsEqualForCrvParam(known, param)) return number;
    numbered.emplace_back(param, next);
    return next++;
  };
  for (std::vector<Solution>* list : {&curves_, &points_}) {
    for (Solution& solution : *list) {
      solution.firstIndex = numberOf(solution.first);
      solution.secondIndex = solution.isCurve ? numberOf(solution.second) : next++;
    }
  }
}

int KyrProjectionCrvSur::GetNumberOfCurves() const {
  RequireRun("KyrProjectionCrvSur::GetNumberOfCurves");
  return static_cast<int>(curves_.size());
}

void KyrProjectionCrvSur::BeginningCurve() {
  curveCursor_ = -1;
  current_ = nullptr;
}

bool KyrProjectionCrvSur::NextCurve() {
  RequireRun("KyrProjectionCrvSur::NextCurve");
  if (curveCursor_ + 1 >= static_cast<int>(curves_.size())) {
    curveCursor_ = static_cast<int>(curves_.size());
    current_ = nullptr;
    return false;
  }
  current_ = &curves_[++curveCursor_];
  return true;
}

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

const KyrProjectionCrvSur::Solution& KyrProjectionCrvSur::CurrentPoint(const char* member) const {
  const Solution& solution = Current(member);
  if (solution.isCurve) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return solution;
}

KyrSurParam KyrProjectionCrvSur::GetSurParam() const {
  return CurrentPoint("KyrProjectionCrvSur::GetSurParam").param;
}

KyrPointOnSurface* KyrProjectionCrvSur::GetPoint() const {
  return GetFactory()->CreatePointOnSurface(surface_,
                                            CurrentPoint("KyrProjectionCrvSur::GetPoint").param);
}

KyrCrvLimits KyrProjectionCrvSur::GetLimits() const {
  const Solution& solution = CurrentPoint("KyrProjectionCrvSur::GetLimits");
  return KyrCrvLimits(solution.first, solution.second);
}

bool KyrProjectionCrvSur::IsOnVertex() const {
  return CurrentPoint("KyrProjectionCrvSur::IsOnVertex").onVertex;
}

double KyrProjectionCrvSur::GetDistance() const {
  return Current("KyrProjectionCrvSur::GetDistance").distance;
}

void KyrProjectionCrvSur::GetParams(KyrCrvParam& first, KyrCrvParam& second) const {
  const Solution& solution = Current("KyrProjectionCrvSur::GetParams");
  first = solution.first;
  second = solution.second;
}

void KyrProjectionCrvSur::GetVertexIndices(int& first, int& second) const {
  const Solution& solution = Current("KyrProjectionCrvSur::GetVertexIndices");
  first = solution.firstIndex;
  second = solution.secondIndex;
}
