#include "KyrCheckSurface.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "KyrError.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlanarGeometry.h"
#include "KyrGeometryCheckError.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"

namespace {

constexpr int kBasicGrid = 17;
constexpr int kAdvancedGrid = 33;
// A normal is taken as vanishing below this part of the largest |Su| |Sv| of the grid.
constexpr double kVanishingNormal = 1.0e-10;

bool IsFinite(const KyrMathVector& v) {
  return std::isfinite(v.GetX()) && std::isfinite(v.GetY()) && std::isfinite(v.GetZ());
}

// The cases found on `surface` read at a grid of its limits: values not finite, a normal that
// vanishes inside the limits (a pole on their border is allowed), and (advanced) neighbouring
// normals that point against each other (a fold).
std::set<int> CheckGrid(const KyrSurface& surface, bool advanced) {
  std::set<int> found;
  const int count = advanced ? kAdvancedGrid : kBasicGrid;
  KyrSurLimits limits;
  surface.GetLimits(limits);
  std::vector<KyrMathVector> normals(count * count);
  double scale = 0.0;
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      const KyrSurParam uv = limits.GetParamAt(static_cast<double>(i) / (count - 1),
                                               static_cast<double>(j) / (count - 1));
      const KyrMathPoint point = surface.EvalPoint(uv);
      KyrMathVector du, dv;
      surface.EvalFirstDerivatives(uv, du, dv);
      if (!std::isfinite(point.GetX()) || !std::isfinite(point.GetY()) ||
          !std::isfinite(point.GetZ()) || !IsFinite(du) || !IsFinite(dv)) {
        found.insert(KyrGeometryCheckError::kNotFinite);
        return found;
      }
      normals[i * count + j] = du.Cross(dv);
      scale = std::max(scale, du.Norm() * dv.Norm());
    }
  }
  const double vanishing = kVanishingNormal * scale;
  auto vanishes = [&](int i, int j) { return normals[i * count + j].Norm() <= vanishing; };
  for (int i = 1; i + 1 < count; ++i)
    for (int j = 1; j + 1 < count; ++j)
      if (vanishes(i, j)) found.insert(KyrGeometryCheckError::kDegenerate);
  if (scale == 0.0) found.insert(KyrGeometryCheckError::kDegenerate);
  if (!advanced) return found;
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      if (vanishes(i, j)) continue;
      const KyrMathVector& here = normals[i * count + j];
      if ((i + 1 < count && !vanishes(i + 1, j) && here.Dot(normals[(i + 1) * count + j]) < 0.0) ||
          (j + 1 < count && !vanishes(i, j + 1) && here.Dot(normals[i * count + j + 1]) < 0.0))
        found.insert(KyrGeometryCheckError::kTurnsBack);
    }
  }
  return found;
}

}  // namespace

KyrCheckSurface::KyrCheckSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrSurface* surface)
    : KyrGeoOperator(factory, configuration, "KyrCheckSurface", kKyrGeoSkillAdvanced),
      surface_(surface) {
  if (!factory || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateCheckSurface");
}

KyrCheckSurface::~KyrCheckSurface() {
  for (KyrError* error : errors_) delete error;
}

KyrCheckSurface* KyrCreateCheckSurface(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surface) {
  return new KyrCheckSurface(factory, configuration, surface);
}

void KyrCheckSurface::SetAdvancedMode(bool on) {
  advanced_ = on;
  ResetRun();
}

int KyrCheckSurface::RunOperator() {
  for (KyrError* error : errors_) delete error;
  errors_.clear();
  // The platform's elementary surfaces are refused by their creators and readers when their
  // definition is not sound (an axis system not orthonormal, radii or angle out of range): like a
  // plane, they hold no error to find.
  if (KyrGeoIsExactGeometry(surface_)) return 0;
  for (int number : CheckGrid(*surface_, advanced_))
    errors_.push_back(new KyrGeometryCheckError(number, surface_->GetTag()));
  return 0;
}

int KyrCheckSurface::GetNumberOfErrors() const {
  RequireRun("KyrCheckSurface::GetNumberOfErrors");
  return static_cast<int>(errors_.size());
}

std::vector<KyrError*> KyrCheckSurface::TakeErrors() {
  RequireRun("KyrCheckSurface::TakeErrors");
  std::vector<KyrError*> taken;
  taken.swap(errors_);
  return taken;
}
