// The intersection of a curve with an engine face, reduced to the points in the face or on its
// boundary.

#include "KyrSubdIntCurveReducer.h"

#include <cmath>
#include <utility>

#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

namespace {

// Intersects one curve with a face, or with a bare surface, and keeps the points that lie in the
// face or on its boundary. Run does all the computing and fills parallel arrays, one slot per kept
// point; Next then steps a cursor over them and the GetCurrent methods read the slot under it. Run
// must therefore come first, and Next must return true before a current solution is read. A line
// is first tested against a bounding box, so that a clear miss costs no intersection.
constexpr unsigned kLineType = 0x3500003;

// Whether the infinite line meets the closed box (slab test on the three axes).
bool LineMeetsBox(const KyrMathLine& line, const KyrMathBox& box) {
  // Each axis gives the interval of line parameters lying between its two planes, and the line
  // meets the box when the three intervals share a value. With a box from 0 to 1 on each axis,
  // origin (-1, 0.5, 0.5) and direction (1, 0, 0), x gives [1, 2], and y and z only require the
  // origin to lie between their planes.
  if (box.IsEmpty()) return false;
  const double origin[3] = {line.GetOrigin().GetX(), line.GetOrigin().GetY(),
                            line.GetOrigin().GetZ()};
  const double direction[3] = {line.GetDirection().GetX(), line.GetDirection().GetY(),
                               line.GetDirection().GetZ()};
  const double low[3] = {box.GetLow().GetX(), box.GetLow().GetY(), box.GetLow().GetZ()};
  const double high[3] = {box.GetHigh().GetX(), box.GetHigh().GetY(), box.GetHigh().GetZ()};
  double from = -INFINITY, to = INFINITY;
  for (int axis = 0; axis < 3; ++axis) {
    // A line parallel to the slab has no crossing parameters, and dividing by zero could give NaN,
    // so only the origin decides.
    if (direction[axis] == 0.0) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
      continue;
    }
    double a = (low[axis] - origin[axis]) / direction[axis];
    double b = (high[axis] - origin[axis]) / direction[axis];
    // A negative direction component meets the high plane first: origin 2, direction -1 and slab 0
    // to 1 give a = 2 and b = 1, which must be swapped.
    if (a > b) std::swap(a, b);
    if (a > from) from = a;
    if (b < to) to = b;
    // The strict comparison lets a line that only touches an edge or corner count as meeting the
    // box.
    if (from > to) return false;
  }
  return true;
}

}  // namespace

KyrSubdIntCurveReducer::KyrSubdIntCurveReducer(KyrGeoFactory* factory, KyrTopData* data,
                                               KyrCurve* curve, KyrSubdFace* face)
    : factory_(factory), data_(data), curve_(curve), face_(face) {
  if (!factory_) KyrSubdBlockThrowInternalError();
}

// Leaving the face null is what makes Run work on the bare surface.
KyrSubdIntCurveReducer::KyrSubdIntCurveReducer(KyrGeoFactory* factory, KyrTopData* data,
                                               KyrSurface* surface, KyrCurve* curve)
    : factory_(factory), data_(data), curve_(curve), face_(nullptr), surface_(surface) {
  if (!factory_) KyrSubdBlockThrowInternalError();
}

// Only the result arrays are owned here; the other pointers are just cleared.
KyrSubdIntCurveReducer::~KyrSubdIntCurveReducer() {
  FreeArrays();
  factory_ = nullptr;
  data_ = nullptr;
  curve_ = nullptr;
  face_ = nullptr;
  surface_ = nullptr;
}

// Resetting the pointers makes a repeated call harmless, since both Run and the destructor call
// this.
void KyrSubdIntCurveReducer::FreeArrays() {
  delete[] curveParams_;
  delete[] surfaceParams_;
  delete[] onBoundary_;
  delete[] solutionTypes_;
  curveParams_ = nullptr;
  surfaceParams_ = nullptr;
  onBoundary_ = solutionTypes_ = nullptr;
}

// A point found on the boundary within the gap tolerance but inside within half the resolution
// counts as inside.
void KyrSubdIntCurveReducer::Run() {
  // Resetting first means that an early return leaves an empty result, not the solutions of a
  // previous run.
  count_ = 0;
  curveCount_ = 0;
  current_ = -1;
  nearState_ = 0;
  // On a bare surface the surface's own limits bound the search and every point is kept.
  const bool onFace = face_ != nullptr;
  if ((!onFace && !surface_) || !curve_) KyrSubdBlockThrowInternalError();
  KyrVqFace* model = nullptr;
  if (onFace) {
    model = dynamic_cast<KyrVqFace*>(face_->GetClass());
    if (!model) KyrSubdBlockThrowInternalError();
  }

  KyrMathLine line;
  bool isLine = false;
  // A bare surface has no model face to supply a box, so without a search box the quick test is
  // skipped; this also keeps the null model from being dereferenced below.
  if (curve_->IsATypeOf(kLineType) && (onFace || box_)) {
    auto* straight = static_cast<KyrLine*>(curve_);
    line.Set(straight->GetOrigin(), straight->GetDirection());
    const KyrMathBox* box = box_ ? box_ : model->Get3DBoundingBox();
    if (!box) KyrSubdBlockThrowInternalError();
    if (!LineMeetsBox(line, *box)) return;
    isLine = true;
  }

  const KyrSurLimits* limits = onFace ? model->Get2DBoundingBox() : nullptr;
  KyrSurface* surface = onFace ? face_->GetSupportSurface() : surface_;
  if ((onFace && !limits) || !surface) KyrSubdBlockThrowInternalError();

  // The configuration comes from the data if given, else from the current session, else a new one
  // is created. Only that last one is recorded in made, so a borrowed configuration is never
  // released here.
  KyrSoftwareConfiguration* configuration = nullptr;
  KyrSoftwareConfiguration* made = nullptr;
  if (data_) {
    configuration = data_->GetSoftwareConfiguration();
  } else if (!KyrSubdSession::IsOutsideAnySubdSession()) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    configuration = parameters ? parameters->_SoftwareConfiguration : nullptr;
  }
  if (!configuration) configuration = made = new KyrSoftwareConfiguration();
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level =
      configuration->GetOrxLevel("Orx_Versionning_OrientationVolume_PointOnBoundary");

  // Declared outside the try block so that the handler can remove it after a failure at any later
  // step.
  KyrIntersectionCrvSur* operation = nullptr;
  try {
    operation = KyrCreateIntersection(factory_, configuration, curve_, surface, 1);
    if (!operation) KyrSubdBlockThrowInternalError();
    if (limits) operation->SetLimits(*limits);
    if (box_) operation->SetSearchBox(*box_);
    operation->Run();
    curveCount_ = operation->GetNumberOfCurves();

    const int n = operation->GetNumberOfPoints();
    // The arrays are sized for every point found, while count_ counts only those kept, so slots
    // past count_ hold no solution.
    if (n > 0) {
      FreeArrays();
      curveParams_ = new KyrCrvParam[n];
      surfaceParams_ = new KyrSurParam[n];
      onBoundary_ = new int32_t[n];
      solutionTypes_ = new int32_t[n];
      const double resolution = factory_->GetTolerance().GetResolution();
      const double positionTolerance = resolution * 0.5;
      // A negative value means no tolerance was set. The default is stored in the member, so later
      // runs reuse it.
      if (squaredTolerance_ < 0) squaredTolerance_ = resolution * resolution;
      KyrSoftwareConfiguration* gapConfiguration =
          level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV7 ? configuration
                                                                            : nullptr;
      const double gap = onFace ? KyrSubdFace::ComputeGapTolerance(
                                      face_, factory_, gapConfiguration, isLine ? &line : nullptr)
                                : 0.0;
      operation->BeginningPoint();
      while (operation->NextPoint()) {
        const KyrSurParam param = operation->GetSurParam();
        auto position = [&](double tolerance) {
          return face_->MathematicalCalculatePosition(param, KyrSubdBooleanFalse, tolerance,
                                                      nullptr, nullptr, nullptr, nullptr);
        };
        KyrSubdPosition found = onFace ? position(gap) : KyrSubdPositionIn;
        // The tighter test runs only after a boundary answer, and anything but inside, even
        // outside, leaves the point on the boundary. With a resolution of 0.001 it uses 0.0005.
        if (found == KyrSubdPositionBoundary)
          found = position(positionTolerance) == KyrSubdPositionIn ? KyrSubdPositionIn
                                                                   : KyrSubdPositionBoundary;
        if (found != KyrSubdPositionIn && found != KyrSubdPositionBoundary) continue;
        const KyrCrvParam crvParam = operation->GetCrvParam();
        if (target_) {
          const KyrMathPoint at = curve_->EvalPoint(crvParam);
          const double dx = at.GetX() - target_->GetX(), dy = at.GetY() - target_->GetY(),
                       dz = at.GetZ() - target_->GetZ();
          // Squared distances avoid a square root: with a tolerance of 0.000001, offsets (0.0006,
          // 0.0006, 0) give 0.00000072 and match. If several kept points match, the last one wins.
          if (dx * dx + dy * dy + dz * dz < squaredTolerance_) {
            nearParam_ = param;
            nearState_ = 1;
          }
        }
        surfaceParams_[count_] = param;
        curveParams_[count_] = crvParam;
        onBoundary_[count_] = found == KyrSubdPositionBoundary ? 1 : -1;
        solutionTypes_[count_] = operation->GetPointType();
        ++count_;
      }
    }
  } catch (...) {
    // Both objects must be given up here too, because the rethrow skips the cleanup after the
    // block.
    if (operation) operation->Remove();
    if (made) made->Release();
    throw;
  }
  operation->Remove();
  if (made) made->Release();
}

// The cursor starts at -1, so the first call moves to slot 0. Once this returns false, the
// GetCurrent methods throw.
bool KyrSubdIntCurveReducer::Next() {
  ++current_;
  return current_ < count_;
}

void KyrSubdIntCurveReducer::CheckCurrent() const {
  if (current_ < 0 || current_ >= count_) KyrSubdBlockThrowInternalError();
}

int32_t KyrSubdIntCurveReducer::GetCurrentSolutionType() const {
  CheckCurrent();
  return solutionTypes_[current_];
}

bool KyrSubdIntCurveReducer::IsCurrentSolutionOnBoundary() const {
  CheckCurrent();
  return onBoundary_[current_] == 1;
}

void KyrSubdIntCurveReducer::GetCurrentSurParam(KyrSurParam& param) const {
  CheckCurrent();
  param = surfaceParams_[current_];
}

// The reference points into the result array, so it dies with this object or when a later Run
// replaces the arrays.
const KyrCrvParam& KyrSubdIntCurveReducer::GetCurrentCrvParam() const {
  CheckCurrent();
  return curveParams_[current_];
}

// Returns false and leaves param untouched when no kept point was near the target; a null param
// just asks whether there was one.
bool KyrSubdIntCurveReducer::GetSurParamNearPoint(KyrSurParam* param) const {
  if (nearState_ == 2) KyrSubdBlockThrowInternalError();
  if (nearState_ != 1) return false;
  if (param) *param = nearParam_;
  return true;
}
