// The quasi-offset wall query: a wall whose thickness may vary a little, sampled on a wider
// pattern than the plain wall, with the logical filter on the offsets of the sampled face's
// neighbours at the highest level.

#include <cmath>

#include "KyrBody.h"
#include "KyrCompareGeometryOpe.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOffsetSurface.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrWallFacesAnalyzerImpl.h"
#include "TopologicalBasic.h"

namespace {
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr unsigned kOffsetSurfaceType = 0x6080004;
}  // namespace

long KyrWallFacesAnalyzerImpl::IsQuasiOffsetWall(double& thickness) {
  thickness = 0.0;
  if (!configuration_ || !first_ || !second_) return kFail;
  if (pilot_.NoBorderFaces() != 0) {
    KyrListPtrKyrCell common;
    TopologicalBasic::GetCommonBorderCells(first_, second_, 1, common);
    if (common.Size() > 0) return kFalse;
  }
  double t = 0.0;
  if (QuasiOffsetAttempt(first_, second_, t) || QuasiOffsetAttempt(second_, first_, t)) {
    thickness = t;
    return kOk;
  }
  return kFalse;
}

bool KyrWallFacesAnalyzerImpl::QuasiOffsetAttempt(KyrFace* other, KyrFace* sampled,
                                                  double& thickness) {
  thickness = 0.0;
  if (!factory_ || !configuration_) return false;
  KyrSurface* otherSurface = other->GetSurface();
  KyrSurface* sampledSurface = sampled->GetSurface();
  const KyrSurLimits* otherLimits = other->Get2DBoundingBox();
  const KyrSurLimits* limits = sampled->Get2DBoundingBox();
  if (!otherSurface || !sampledSurface || !otherLimits || !limits) return false;
  const double R = GetTolerances().R;
  quasiOffsetMode_ = 1;

  bool wall = false;
  if (pointProjectionCheck_ == 1 || normalProjectionCheck_ == 1) {
    const bool wide = pilot_.QuasiOffset() >= 5;
    const double a = wide ? 0.1 : 0.25;
    const double b = wide ? 0.9 : 0.75;
    const KyrSurParam samples[5] = {limits->GetParamAt(0.5, 0.5), limits->GetParamAt(0.1, a),
                                    limits->GetParamAt(0.9, b), limits->GetParamAt(0.9, a),
                                    limits->GetParamAt(0.1, b)};
    bool decided = false;
    if (pointProjectionCheck_ == 1) {
      const int r = TestByPointProjection(samples, other, sampled, R, thickness);
      if (r == 0) wall = decided = true;
      if (r == 1 && pilot_.Robustness() >= 1) decided = true;
    }
    if (!decided && normalProjectionCheck_ == 1)
      wall = TestByNormalProjection(samples, other, sampled, R, thickness) == 0;
  }

  if (pilot_.QuasiOffset() >= 4 && body_) {
    // The faces next to S on offsets of F's surface must share one offset value.
    if (!wall) return false;
    KyrListPtrKyrCell cells;
    cells.Append(sampled);
    const KyrRawCollKyrLONG32 orientations;  // none given: the query takes the body's own
    KyrRawCollKyrLONG32 runs;
    const KyrListPtrKyrCell neighbours = body_->CellNeighbours(&cells, &orientations, runs, 0);
    double reference = 0.0;
    for (int i = 1; i <= neighbours.Size(); ++i) {
      auto* face = dynamic_cast<KyrFace*>(neighbours[i]);
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      const auto* offset = surface && surface->IsATypeOf(kOffsetSurfaceType)
                               ? dynamic_cast<KyrOffsetSurface*>(surface)
                               : nullptr;
      KyrSurface* base = offset ? offset->GetReferenceSurface() : nullptr;
      // An offset of F's surface, or of a surface that is the same as F's in place.
      if (!base || (base != otherSurface &&
                    !KyrIsSameGeometry(factory_, configuration_, base, otherSurface)))
        continue;
      const double value = offset->GetOffsetValue();
      if (std::fabs(reference) < R)
        reference = value;
      else if (std::fabs(value - reference) >= R)
        return false;
    }
  }
  if (!wall) thickness = 0.0;
  return wall;
}
