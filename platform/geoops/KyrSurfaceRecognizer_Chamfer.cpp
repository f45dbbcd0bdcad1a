// Chamfer and draft detection on planar faces.

#include <algorithm>
#include <cmath>

#include "KyrChamferTool.h"
#include "KyrGeometricTypes.h"
#include "KyrMathDirection.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "live/KyrRecognizerContext.h"

namespace {
constexpr double kHalfPi = 1.57079632679489661923;

struct SupportPlane {
  KyrSurface* surface = nullptr;
  KyrMathPoint origin;
  KyrMathVector normal;
};

bool PlaneOf(KyrSurface* surface, SupportPlane& plane) {
  if (surface == nullptr || !surface->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
  auto* support = static_cast<KyrPlane*>(surface);
  plane.surface = surface;
  plane.origin = support->GetOrigin();
  plane.normal = support->GetNormal();
  return plane.normal.Normalize() > 0.0;
}

double Distance(const KyrMathPoint& point, const SupportPlane& plane) {
  return std::fabs((point - plane.origin).Dot(plane.normal));
}

// The angle between two unit vectors, in [0, pi].
double Angle(const KyrMathVector& a, const KyrMathVector& b) {
  return std::atan2(a.Cross(b).Norm(), a.Dot(b));
}

// The middle point of a p-curve between `limits` (its own limits when they are [x, x]).
KyrMathPoint Middle(const KyrPCurve* pcurve, const KyrCrvLimits& given) {
  KyrCrvLimits limits = given;
  if (limits.GetLow().GetParam() == limits.GetHigh().GetParam()) pcurve->GetLimits(limits);
  return pcurve->EvalPoint(limits.GetParamAt(0.5));
}
}  // namespace

void KyrSurfaceRecognizer::RecognizeChamfer() {
  if (!RecognizePlane()) return;
  const double lengthTol = healed_ ? healedLength_ : lengthTolerance_;
  const double angleTol = healed_ ? healedAngle_ : angleTolerance_;
  SupportPlane face;
  face.origin = plane_.GetOrigin();
  face.normal = plane_.GetNormal().GetVector();

  // The two supports: the planes of the track p-curves, by side or in the order met.
  SupportPlane supports[2];
  for (size_t k = 0; k < adjacent_.size(); ++k) {
    if (adjacent_[k] == nullptr) continue;
    KyrSurface* surface = adjacent_[k]->GetSurface();
    int side = k < sides_.size() ? sides_[k] : 0;
    if (side == 0) {
      if (supports[0].surface == surface || supports[0].surface == nullptr)
        side = 1;
      else if (supports[1].surface == surface || supports[1].surface == nullptr)
        side = 2;
      else
        return;  // a third support: no chamfer
    }
    if (side != 1 && side != 2) return;
    SupportPlane& support = supports[side - 1];
    if (support.surface == nullptr && !PlaneOf(surface, support)) return;
    if (support.surface != surface) return;
    // A track edge lies on the face too.
    if (Distance(Middle(adjacent_[k], adjacentLimits_[k]), face) > lengthTol) return;
  }
  if (supports[0].surface == nullptr || supports[1].surface == nullptr) return;

  // Neither support parallel to the face nor to the other; the face contains the sharp edge's
  // direction.
  const KyrMathVector& n1 = supports[0].normal;
  const KyrMathVector& n2 = supports[1].normal;
  const KyrMathVector& nf = face.normal;
  KyrMathVector edge = n1.Cross(n2);
  if (edge.Normalize() <= std::sin(angleTol)) return;
  if (nf.Cross(n1).Norm() <= std::sin(angleTol) || nf.Cross(n2).Norm() <= std::sin(angleTol))
    return;
  if (std::fabs(nf.Dot(edge)) > std::sin(angleTol)) return;

  // A point of the sharp edge: on both supports, in the plane through the face's origin
  // normal to the edge.
  const double h1 = (supports[0].origin - KyrMathPoint(0, 0, 0)).Dot(n1);
  const double h2 = (supports[1].origin - KyrMathPoint(0, 0, 0)).Dot(n2);
  const double h3 = (face.origin - KyrMathPoint(0, 0, 0)).Dot(edge);
  const KyrMathVector sum = n2.Cross(edge) * h1 + edge.Cross(n1) * h2 + n1.Cross(n2) * h3;
  const double det = n1.Dot(n2.Cross(edge));
  if (std::fabs(det) < 1.0e-12) return;
  const KyrMathPoint corner = KyrMathPoint(0, 0, 0) + sum * (1.0 / det);

  // The face's lines on the supports: along each support, across the edge.
  KyrMathPoint track[2];
  const SupportPlane* plane[2] = {&supports[0], &supports[1]};
  for (int i = 0; i < 2; ++i) {
    const KyrMathVector across = edge.Cross(plane[i]->normal);
    const double slope = nf.Dot(across);
    if (std::fabs(slope) < 1.0e-12) return;
    const double s = nf.Dot(face.origin - corner) / slope;
    track[i] = corner + across * s;
  }
  const double d1 = (track[0] - corner).Norm();
  const double d2 = (track[1] - corner).Norm();
  if (d1 <= lengthTol || d2 <= lengthTol) return;
  const double width = (track[1] - track[0]).Norm();
  KyrMathVector toCorner = corner - track[0], toOther = track[1] - track[0];
  toCorner.Normalize();
  toOther.Normalize();
  const double angle = Angle(toCorner, toOther);

  double first = d1, second = d2;
  switch (chamferToolType_) {
    case KyrChamferTool::kTwoLengths:
    case KyrChamferTool::kApproxTwoLengths:
      break;
    case KyrChamferTool::kLengthAngle:
      second = angle;
      break;
    case KyrChamferTool::kChordAngle:
      first = width;
      second = angle;
      break;
    default:
      return;
  }
  if (drivingTool_) {
    const double secondTol = drivingTool_->HasAngle() ? angleTol : lengthTol;
    if (std::fabs(drivingTool_->GetFirstValue() - first) > lengthTol ||
        std::fabs(drivingTool_->GetSecondValue() - second) > secondTol)
      return;
  }
  if (context_) {
    double bound = 0.0;
    if (context_->GetChamferDistMin(bound) && std::min(d1, d2) < bound - lengthTol) return;
    if (context_->GetChamferDistMax(bound) && std::max(d1, d2) > bound + lengthTol) return;
    if (context_->GetChamferAngMin(bound) && angle < bound - angleTol) return;
    if (context_->GetChamferAngMax(bound) && angle > bound + angleTol) return;
  }

  // The face's parameter most along the sharp edge, and the edge oriented along it, so that
  // the ends do not depend on the order of the supports.
  const KyrMathVector firstDir = plane_.GetFirstDirection().GetVector();
  const KyrMathVector secondDir = plane_.GetSecondDirection().GetVector();
  chamferDir_ = std::fabs(firstDir.Dot(edge)) >= std::fabs(secondDir.Dot(edge)) ? 1 : 2;
  if (edge.Dot(chamferDir_ == 1 ? firstDir : secondDir) < 0.0) edge = -edge;

  // Codes of the border p-curves: on a support (3, 4), or an end before (1) or after (2) the
  // middle along the edge.
  std::vector<KyrMathPoint> middles;
  double centre = 0.0;
  for (size_t k = 0; k < pcurves_.size(); ++k) {
    middles.push_back(Middle(pcurves_[k], limits_[k]));
    centre += (middles.back() - corner).Dot(edge);
  }
  if (!middles.empty()) centre /= static_cast<double>(middles.size());
  chamferCodes_.clear();
  for (const KyrMathPoint& middle : middles) {
    if (Distance(middle, supports[0]) <= lengthTol)
      chamferCodes_.push_back(3);
    else if (Distance(middle, supports[1]) <= lengthTol)
      chamferCodes_.push_back(4);
    else
      chamferCodes_.push_back((middle - corner).Dot(edge) < centre ? 1 : 2);
  }
  chamferFirst_ = first;
  chamferSecond_ = second;
  type_ = kChamfer;
}

void KyrSurfaceRecognizer::RecognizeDraft() {
  if (!hasPulling_ || !RecognizePlane()) return;
  const KyrMathVector normal = plane_.GetNormal().GetVector();
  const double angle = Angle(normal, pulling_);  // [0, pi]
  const double fromSide = std::fabs(kHalfPi - angle);
  // A face along the pulling direction is no draft, nor one across it.
  if (fromSide <= angleTolerance_ || fromSide >= kHalfPi - angleTolerance_) return;
  KyrMathVector first = plane_.GetFirstDirection().GetVector();
  draftAxis_.Set(plane_.GetOrigin(), first, pulling_.Cross(first), pulling_);
  draftAngle_ = kHalfPi - angle;
  draftDir_ = std::fabs(plane_.GetFirstDirection().GetVector().Dot(pulling_)) >=
                      std::fabs(plane_.GetSecondDirection().GetVector().Dot(pulling_))
                  ? 1
                  : 2;
  type_ = kDraft;
}
