// Canonical and fillet detection by sampling the surface on its limits.

#include <algorithm>
#include <cmath>

#include "KyrGeometricTypes.h"
#include "KyrMathDirection.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "live/KyrRecognizerContext.h"

namespace {
constexpr int kSections = 5;    // sections sampled along the spine
constexpr int kSectionPts = 7;  // points sampled along one section

// The circle through three points: false when they are (nearly) collinear.
bool CircleThrough(const KyrMathPoint& a, const KyrMathPoint& b, const KyrMathPoint& c,
                   KyrMathPoint& centre, double& radius) {
  const KyrMathVector ab = b - a, ac = c - a;
  const KyrMathVector normal = ab.Cross(ac);
  const double n2 = normal.SquareNorm();
  const double scale = std::max(ab.SquareNorm(), ac.SquareNorm());
  if (scale <= 0.0 || n2 <= 1.0e-12 * scale * scale) return false;
  const KyrMathVector offset =
      (normal.Cross(ab) * ac.SquareNorm() + ac.Cross(normal) * ab.SquareNorm()) * (0.5 / n2);
  centre = a + offset;
  radius = offset.Norm();
  return true;
}

double DistanceToPlane(const KyrMathPoint& point, const KyrMathPoint& origin,
                       const KyrMathVector& unitNormal) {
  return std::fabs((point - origin).Dot(unitNormal));
}

// The parameters of the border p-curve's two ends and middle.
void BorderParams(const KyrPCurve* pcurve, const KyrCrvLimits& given, KyrSurParam out[3]) {
  KyrCrvLimits limits = given;
  if (limits.GetLow().GetParam() == limits.GetHigh().GetParam()) pcurve->GetLimits(limits);
  for (int i = 0; i < 3; ++i) out[i] = pcurve->EvalParam(limits.GetParamAt(0.5 * i));
}
}  // namespace

bool KyrSurfaceRecognizer::RecognizePlane() {
  if (surface_->IsATypeOf(KyrGeometricTypes::kPlane)) {
    auto* plane = static_cast<KyrPlane*>(surface_);
    plane_ =
        KyrMathPlane(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection());
    return true;
  }
  // Samples on one plane: the plane of the corners and the middle.
  const KyrSurLimits limits = Limits();
  const KyrMathPoint origin = surface_->EvalPoint(limits.GetParamAt(0.0, 0.0));
  KyrMathVector first = surface_->EvalPoint(limits.GetParamAt(1.0, 0.0)) - origin;
  KyrMathVector second = surface_->EvalPoint(limits.GetParamAt(0.0, 1.0)) - origin;
  KyrMathVector normal = first.Cross(second);
  if (normal.Normalize() <= 0.0) return false;
  for (int i = 0; i < kSections; ++i)
    for (int j = 0; j < kSections; ++j) {
      const KyrMathPoint point = surface_->EvalPoint(
          limits.GetParamAt(i / double(kSections - 1), j / double(kSections - 1)));
      if (DistanceToPlane(point, origin, normal) > lengthTolerance_) return false;
    }
  plane_ = KyrMathPlane(origin, first, second);
  return true;
}

bool KyrSurfaceRecognizer::SampleSections(int direction, FilletSolution& solution) const {
  // direction 1: the spine runs along u, the sections are the iso-u curves (v varies).
  const KyrSurLimits limits = Limits();
  solution = FilletSolution();
  solution.direction = direction;
  for (int i = 0; i < kSections; ++i) {
    const double s = i / double(kSections - 1);
    std::vector<KyrMathPoint> points;
    for (int j = 0; j < kSectionPts; ++j) {
      const double t = j / double(kSectionPts - 1);
      points.push_back(
          surface_->EvalPoint(direction == 1 ? limits.GetParamAt(s, t) : limits.GetParamAt(t, s)));
    }
    // The circle through the samples at the start and at a third and two thirds of the way:
    // three points apart on a whole turn too, whose first and last samples are one point.
    const KyrMathPoint& a = points.front();
    const KyrMathPoint& b = points[(kSectionPts - 1) / 3];
    const KyrMathPoint& c = points[2 * (kSectionPts - 1) / 3];
    KyrMathPoint centre;
    double radius = 0.0;
    if (!CircleThrough(a, b, c, centre, radius)) return false;
    KyrMathVector normal = (b - a).Cross(c - a);
    normal.Normalize();
    double length = 0.0;
    for (int j = 0; j < kSectionPts; ++j) {
      if (std::fabs((points[j] - centre).Norm() - radius) > lengthTolerance_) return false;
      if (DistanceToPlane(points[j], centre, normal) > lengthTolerance_) return false;
      if (j > 0) length += (points[j] - points[j - 1]).Norm();
    }
    const KyrSurParam low = limits.GetLow(), high = limits.GetHigh();
    solution.spineParams.push_back(direction == 1 ? low.GetU() + s * (high.GetU() - low.GetU())
                                                  : low.GetV() + s * (high.GetV() - low.GetV()));
    solution.radii.push_back(radius);
    solution.centres.push_back(centre);
    solution.chords.push_back((points.back() - points.front()).Norm());
    solution.lengths.push_back(length);
  }
  solution.minRadius = *std::min_element(solution.radii.begin(), solution.radii.end());
  solution.maxRadius = *std::max_element(solution.radii.begin(), solution.radii.end());
  solution.constant = solution.maxRadius - solution.minRadius <= MergeTolerance();
  if (solution.constant) solution.minRadius = solution.maxRadius = solution.radii.front();
  return true;
}

// The radius of the section at `ratio` of the spine: the circle through its samples at the start
// and at a third and two thirds of the way, as SampleSections reads them.
bool KyrSurfaceRecognizer::SectionRadiusAt(int direction, double ratio, double& radius) const {
  const KyrSurLimits limits = Limits();
  auto at = [&](int j) {
    const double t = j / double(kSectionPts - 1);
    return surface_->EvalPoint(direction == 1 ? limits.GetParamAt(ratio, t)
                                              : limits.GetParamAt(t, ratio));
  };
  KyrMathPoint centre;
  return CircleThrough(at(0), at((kSectionPts - 1) / 3), at(2 * (kSectionPts - 1) / 3), centre,
                       radius);
}

int KyrSurfaceRecognizer::ExtractIsoparFromRadius(int border, int direction, double radius,
                                                  double tolerance,
                                                  std::vector<double>& parameters) const {
  parameters.clear();
  const FilletSolution* solution = type_ == kFillet ? Solution(direction) : nullptr;
  if (!solution || solution->constant || border < 0 ||
      border >= static_cast<int>(pcurves_.size()) || !pcurves_[border])
    return 0;
  // The spine ratios whose section radius meets `radius`: on a walk of sections along the spine,
  // each change of side refined by bisection; a run of sections within the tolerance that does
  // not change side (the law touching the radius) gives its nearest section.
  constexpr int kWalk = 64;
  std::vector<double> gaps(kWalk + 1, 0.0);
  std::vector<bool> read(kWalk + 1, false);
  for (int i = 0; i <= kWalk; ++i) {
    double r = 0.0;
    read[i] = SectionRadiusAt(direction, i / double(kWalk), r);
    gaps[i] = r - radius;
  }
  auto bisect = [&](double low, double high, double lowGap) {
    for (int k = 0; k < 60; ++k) {
      const double middle = 0.5 * (low + high);
      double rm = 0.0;
      if (!SectionRadiusAt(direction, middle, rm)) break;
      if ((rm - radius < 0.0) == (lowGap < 0.0)) {
        low = middle;
        lowGap = rm - radius;
      } else {
        high = middle;
      }
    }
    return 0.5 * (low + high);
  };
  // The crossings, then the runs within the tolerance that hold none.
  std::vector<double> ratios;
  std::vector<bool> nearCrossing(kWalk + 1, false);
  for (int i = 0; i <= kWalk; ++i) {
    if (!read[i]) continue;
    if (gaps[i] == 0.0) {
      ratios.push_back(i / double(kWalk));
      nearCrossing[i] = true;
    } else if (i < kWalk && read[i + 1] && gaps[i + 1] != 0.0 &&
               (gaps[i] < 0.0) != (gaps[i + 1] < 0.0)) {
      ratios.push_back(bisect(i / double(kWalk), (i + 1) / double(kWalk), gaps[i]));
      nearCrossing[i] = nearCrossing[i + 1] = true;
    }
  }
  for (int i = 0; i <= kWalk;) {
    if (!read[i] || std::fabs(gaps[i]) > tolerance) {
      ++i;
      continue;
    }
    int last = i;
    while (last < kWalk && read[last + 1] && std::fabs(gaps[last + 1]) <= tolerance) ++last;
    int nearest = i;
    bool crossing = false;
    for (int j = i; j <= last; ++j) {
      crossing = crossing || nearCrossing[j];
      if (std::fabs(gaps[j]) < std::fabs(gaps[nearest])) nearest = j;
    }
    if (!crossing) ratios.push_back(nearest / double(kWalk));
    i = last + 1;
  }
  std::sort(ratios.begin(), ratios.end());
  // Each spine value read on the border: where the border's spine coordinate reaches it.
  const KyrSurLimits surfaceLimits = Limits();
  const double spineLow =
      direction == 1 ? surfaceLimits.GetLow().GetU() : surfaceLimits.GetLow().GetV();
  const double spineHigh =
      direction == 1 ? surfaceLimits.GetHigh().GetU() : surfaceLimits.GetHigh().GetV();
  const KyrPCurve* pcurve = pcurves_[border];
  KyrCrvLimits limits = limits_[border];
  if (limits.GetLow().GetParam() == limits.GetHigh().GetParam()) pcurve->GetLimits(limits);
  const double t0 = limits.GetLow().GetParam(), t1 = limits.GetHigh().GetParam();
  auto spineOf = [&](double t) {
    const KyrSurParam p = pcurve->EvalParam(KyrCrvParam(t));
    return direction == 1 ? p.GetU() : p.GetV();
  };
  const double margin = 1.0e-9 * std::max(1.0, std::fabs(spineHigh - spineLow));
  if (std::fabs(spineOf(t1) - spineOf(t0)) <= margin &&
      std::fabs(spineOf(0.5 * (t0 + t1)) - spineOf(t0)) <= margin)
    return 0;
  constexpr int kSteps = 64;
  for (double ratio : ratios) {
    const double s = spineLow + ratio * (spineHigh - spineLow);
    double lastT = t0;
    double lastGap = spineOf(t0) - s;
    if (std::fabs(lastGap) <= margin) parameters.push_back(t0);
    for (int i = 1; i <= kSteps; ++i) {
      const double t = t0 + (t1 - t0) * i / double(kSteps);
      const double gap = spineOf(t) - s;
      if (std::fabs(gap) <= margin) {
        parameters.push_back(t);
      } else if (std::fabs(lastGap) > margin && (lastGap < 0.0) != (gap < 0.0)) {
        double low = lastT, high = t, lowGap = lastGap;
        for (int k = 0; k < 60; ++k) {
          const double middle = 0.5 * (low + high);
          const double g = spineOf(middle) - s;
          if ((g < 0.0) == (lowGap < 0.0)) {
            low = middle;
            lowGap = g;
          } else {
            high = middle;
          }
        }
        parameters.push_back(0.5 * (low + high));
      }
      lastT = t;
      lastGap = gap;
    }
  }
  return static_cast<int>(parameters.size());
}

void KyrSurfaceRecognizer::ClassifyBorders(FilletSolution& solution) const {
  // A border along the spine keeps the section parameter fixed (v for a spine along u): at the
  // low and high end of the sections it is where the fillet meets its first and second support.
  // A border across the spine keeps the spine parameter fixed: the first or second track, at the
  // low or high end of the spine.
  const KyrSurLimits limits = Limits();
  const bool alongU = solution.direction == 1;
  const double sectionLow = alongU ? limits.GetLow().GetV() : limits.GetLow().GetU();
  const double sectionHigh = alongU ? limits.GetHigh().GetV() : limits.GetHigh().GetU();
  const double spineLow = alongU ? limits.GetLow().GetU() : limits.GetLow().GetV();
  const double spineHigh = alongU ? limits.GetHigh().GetU() : limits.GetHigh().GetV();
  const double sectionMargin = 1.0e-6 * std::max(1.0, sectionHigh - sectionLow);
  const double spineMargin = 1.0e-6 * std::max(1.0, spineHigh - spineLow);
  solution.borderTypes.assign(pcurves_.size(), kBorderUnclassified);
  for (size_t k = 0; k < pcurves_.size(); ++k) {
    KyrSurParam params[3];
    BorderParams(pcurves_[k], limits_[k], params);
    double section[3], spine[3];
    for (int i = 0; i < 3; ++i) {
      section[i] = alongU ? params[i].GetV() : params[i].GetU();
      spine[i] = alongU ? params[i].GetU() : params[i].GetV();
    }
    const bool sectionFixed = std::fabs(section[0] - section[2]) <= sectionMargin &&
                              std::fabs(section[0] - section[1]) <= sectionMargin &&
                              std::fabs(spine[0] - spine[2]) > spineMargin;
    const bool spineFixed = std::fabs(spine[0] - spine[2]) <= spineMargin &&
                            std::fabs(spine[0] - spine[1]) <= spineMargin &&
                            std::fabs(section[0] - section[2]) > sectionMargin;
    if (sectionFixed) {
      if (std::fabs(section[0] - sectionLow) <= sectionMargin)
        solution.borderTypes[k] = kBorderFirstSupport;
      else if (std::fabs(section[0] - sectionHigh) <= sectionMargin)
        solution.borderTypes[k] = kBorderSecondSupport;
    } else if (spineFixed) {
      if (std::fabs(spine[0] - spineLow) <= spineMargin)
        solution.borderTypes[k] = kBorderFirstTrack;
      else if (std::fabs(spine[0] - spineHigh) <= spineMargin)
        solution.borderTypes[k] = kBorderSecondTrack;
    }
  }
}

namespace {
// Whether the centres lie on one line (within `tolerance`); the line's direction into `axis`.
bool CentresOnLine(const std::vector<KyrMathPoint>& centres, double tolerance,
                   KyrMathVector& axis) {
  axis = centres.back() - centres.front();
  if (axis.Normalize() <= tolerance) return false;
  for (const KyrMathPoint& centre : centres) {
    const KyrMathVector offset = centre - centres.front();
    if ((offset - axis * offset.Dot(axis)).Norm() > tolerance) return false;
  }
  return true;
}

bool CentresCoincide(const std::vector<KyrMathPoint>& centres, double tolerance) {
  for (const KyrMathPoint& centre : centres)
    if ((centre - centres.front()).Norm() > tolerance) return false;
  return true;
}

// Whether the centres lie on one circle that is not a line (within `tolerance`): its centre,
// radius and unit normal.
bool CentresOnCircle(const std::vector<KyrMathPoint>& centres, double tolerance,
                     KyrMathPoint& centre, double& radius, KyrMathVector& normal) {
  // The first centre and those a third and two thirds of the way: apart on a whole turn too.
  const std::size_t n = centres.size();
  const KyrMathPoint& a = centres.front();
  const KyrMathPoint& b = centres[(n - 1) / 3];
  const KyrMathPoint& c = centres[2 * (n - 1) / 3];
  if (!CircleThrough(a, b, c, centre, radius) || radius <= tolerance) return false;
  normal = (b - a).Cross(c - a);
  if (normal.Normalize() <= 0.0) return false;
  for (const KyrMathPoint& each : centres)
    if (std::fabs((each - centre).Norm() - radius) > tolerance ||
        DistanceToPlane(each, centre, normal) > tolerance)
      return false;
  return true;
}
}  // namespace

void KyrSurfaceRecognizer::RecognizeCanonical() {
  if ((canonicType_ == 0 || canonicType_ == kPlane) && RecognizePlane()) {
    type_ = kPlane;
    return;
  }
  if (canonicType_ == kPlane) return;
  FilletSolution along[2];
  const bool found[2] = {SampleSections(1, along[0]), SampleSections(2, along[1])};
  for (int d = 0; d < 2; ++d) {
    if (!found[d] || !along[d].constant) continue;
    const FilletSolution& solution = along[d];
    const KyrMathPoint& centre = solution.centres.front();
    KyrMathVector axis;
    if ((canonicType_ == 0 || canonicType_ == kSphere) && found[1 - d] &&
        CentresCoincide(solution.centres, lengthTolerance_)) {
      const KyrMathPoint point = surface_->EvalPoint(Limits().GetParamAt(0.5, 0.5));
      KyrMathVector first = point - centre;
      KyrMathVector second = first.Cross(KyrMathVector(0, 0, 1));
      if (second.Norm() < 1.0e-9) second = first.Cross(KyrMathVector(1, 0, 0));
      axis_.Set(centre, first, second, first.Cross(second));
      radius_ = solution.radii.front();
      type_ = kSphere;
      return;
    }
    if ((canonicType_ == 0 || canonicType_ == kCylinder) &&
        CentresOnLine(solution.centres, lengthTolerance_, axis)) {
      // The first section passes through the low corner of the limits.
      const KyrMathPoint point = surface_->EvalPoint(Limits().GetParamAt(0.0, 0.0));
      KyrMathVector first = point - centre;
      first = first - axis * first.Dot(axis);
      axis_.Set(centre, first, axis.Cross(first), axis);
      radius_ = solution.radii.front();
      type_ = kCylinder;
      return;
    }
    KyrMathPoint middle;
    double major = 0.0;
    if ((canonicType_ == 0 || canonicType_ == kTorus) &&
        CentresOnCircle(solution.centres, lengthTolerance_, middle, major, axis)) {
      KyrMathVector first = centre - middle;
      first = first - axis * first.Dot(axis);
      if (first.Normalize() <= 0.0) continue;
      axis_.Set(middle, first, axis.Cross(first), axis);
      radius_ = major;
      minorRadius_ = solution.radii.front();
      type_ = kTorus;
      return;
    }
  }
  if (canonicType_ != 0 && canonicType_ != kCone) return;
  // A cone: sections about one axis whose radii grow in proportion along it.
  for (int d = 0; d < 2; ++d) {
    if (!found[d] || along[d].constant) continue;
    const FilletSolution& solution = along[d];
    KyrMathVector axis;
    if (!CentresOnLine(solution.centres, lengthTolerance_, axis)) continue;
    const KyrMathPoint& start = solution.centres.front();
    const double length = (solution.centres.back() - start).Dot(axis);
    const double slope = (solution.radii.back() - solution.radii.front()) / length;
    bool proportional = true;
    for (size_t i = 0; i < solution.centres.size() && proportional; ++i) {
      const double height = (solution.centres[i] - start).Dot(axis);
      proportional = std::fabs(solution.radii.front() + slope * height - solution.radii[i]) <=
                     lengthTolerance_;
    }
    if (!proportional) continue;
    // The third direction points where the sections widen; the apex is where they vanish.
    if (slope < 0.0) axis = axis * -1.0;
    const double gradient = std::fabs(slope);
    const KyrMathPoint apex = start - axis * (solution.radii.front() / gradient);
    const KyrMathPoint point = surface_->EvalPoint(Limits().GetParamAt(0.0, 0.0));
    KyrMathVector first = point - apex;
    first = first - axis * first.Dot(axis);
    if (first.Normalize() <= 0.0) continue;
    axis_.Set(apex, first, axis.Cross(first), axis);
    halfAngle_ = std::atan(gradient);
    type_ = kCone;
    return;
  }
}

void KyrSurfaceRecognizer::RecognizeFillet() {
  if (RecognizePlane()) {
    plane_ = KyrMathPlane();
    return;
  }
  double radiusMin = 0.0, radiusMax = 0.0;
  const bool hasMin = context_ && context_->GetFilletRadiusMin(radiusMin);
  const bool hasMax = context_ && context_->GetFilletRadiusMax(radiusMax);
  for (int direction = 1; direction <= 2; ++direction) {
    FilletSolution solution;
    if (!SampleSections(direction, solution)) continue;
    if (hasMin && solution.minRadius < radiusMin - lengthTolerance_) continue;
    if (hasMax && solution.maxRadius > radiusMax + lengthTolerance_) continue;
    ClassifyBorders(solution);
    fillets_.push_back(solution);
  }
  if (fillets_.empty()) return;
  type_ = kFillet;
  const FilletSolution* first = Solution(1);
  const FilletSolution* second = Solution(2);
  // Sections of one radius about one centre: a spherical fillet, undecided direction.
  for (const FilletSolution* solution : {first, second}) {
    if (solution && solution->constant && CentresCoincide(solution->centres, lengthTolerance_)) {
      filletDir_ = 3;
      canonicity_ = 2;
      radius_ = solution->minRadius;
      axis_.Set(solution->centres.front(), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                KyrMathVector(0, 0, 1));
      return;
    }
  }
  if (first && second) {
    // A torus-like face: the fillet runs along the direction whose sections keep their radius.
    if (first->constant == second->constant) {
      filletDir_ = 3;
      return;
    }
    fillets_.erase(fillets_.begin() + (first->constant ? 1 : 0));
  }
  const FilletSolution& solution = fillets_.front();
  filletDir_ = solution.direction;
  KyrMathVector axis;
  if (!solution.constant) {
    canonicity_ = 0;
  } else if (CentresOnLine(solution.centres, lengthTolerance_, axis)) {
    canonicity_ = 3;
  } else {
    KyrMathPoint centre;
    double radius = 0.0;
    const auto& c = solution.centres;
    const std::size_t n = c.size();
    canonicity_ =
        CircleThrough(c.front(), c[(n - 1) / 3], c[2 * (n - 1) / 3], centre, radius) ? 5 : 0;
  }
}
