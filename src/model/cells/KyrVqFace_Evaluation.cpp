// The face's centre and normals.

#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqFaceTrace.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {

constexpr int kNoGeometry = 0x2000a;

/// Whether `error` is the model's "operation not provided" error, which the error contexts of
/// the centre estimation let pass: an owed member is never a geometric failure.
bool IsNotProvided(const KyrError& error) {
  const auto* internal = dynamic_cast<const KyrTopObjInternalError*>(&error);
  return internal && internal->GetCode() == KyrTopObjInternalError::kNotProvided;
}

/// Runs `step` inside an error context: a modeler error is flushed and answers false.
template <typename Step>
bool Guarded(Step step) {
  try {
    return step();
  } catch (KyrError& error) {
    if (IsNotProvided(error)) throw;
    error.Flush();
    return false;
  }
}

/// The centre of a non-empty `box`.
KyrMathPoint CentreOf(const KyrMathBox& box) {
  const KyrMathPoint& low = box.GetLow();
  return low + (box.GetHigh() - low) * 0.5;
}

/// The points that stand for `point`: the points of a macro point, none for any other point.
const KyrListPtrKyrPoint* DependentPoints(const KyrPoint* point) {
  const auto* macro = dynamic_cast<const KyrMacroPoint*>(point);
  return macro ? &macro->GetPoints() : nullptr;
}

/// The parameter on `surface` that `point` gives, when it gives one: a point on that surface,
/// a point on one of its p-curves, or a point on an edge curve that holds a p-curve on it (the
/// first one met, without repetitions).
bool ParamOnSurface(const KyrPoint* point, const KyrSurface* surface, KyrSurParam& param) {
  if (!point) return false;
  if (point->IsATypeOf(KyrGeometricTypes::kPointOnSurface)) {
    const auto* onSurface = static_cast<const KyrPointOnSurface*>(point);
    if (onSurface->GetSurface() != surface) return false;
    param = onSurface->GetSurParam();
    return true;
  }
  if (!point->IsATypeOf(KyrGeometricTypes::kPointOnCurve)) return false;
  const auto* onCurve = static_cast<const KyrPointOnCurve*>(point);
  KyrCurve* curve = onCurve->GetCurve();
  if (!curve) return false;
  if (curve->IsATypeOf(KyrGeometricTypes::kPCurve)) {
    const auto* pcurve = static_cast<const KyrPCurve*>(curve);
    if (pcurve->GetSurface() != surface) return false;
    param = pcurve->EvalParam(onCurve->GetParam());
    return true;
  }
  if (!curve->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) return false;
  const auto* edgeCurve = static_cast<const KyrEdgeCurve*>(curve);
  KyrEdgeCurveIterator curves(edgeCurve);
  curves.SetRequiredSurface(surface);
  curves.SetTargetType(KyrGeometricTypes::kPCurve);
  curves.SetRepetitions(0);
  const auto* pcurve = static_cast<const KyrPCurve*>(curves.Next());
  if (!pcurve) return false;
  KyrCrvParam onPCurve;
  if (!edgeCurve->ConvertParam(edgeCurve, onCurve->GetParam(), pcurve, onPCurve)) return false;
  param = pcurve->EvalParam(onPCurve);
  return true;
}

}  // namespace

void KyrVqFace::EstimateCenterParam(KyrSurParam& param) {
  if (!KyrSubdOccurence::IsLive(subdFace_)) {
    KyrOrxnull();
    return;
  }
  const KyrSurLimits* limits = Get2DBoundingBox();
  if (!limits) {
    KyrOrxnull();
    return;
  }
  param = limits->GetParamAt(0.5, 0.5);
}

// The middle of the face's limits is the usual answer; the other estimates serve faces whose
// limits cannot be evaluated, which the trace row records for the test scenarios.
void KyrVqFace::EstimateCenter(KyrMathPoint& center) {
  if (!subdFace_) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBadOrientation);
  KyrSurface* surface = subdFace_->RetrieveSurface();
  if (!surface) KYR_VQ_THROW_MODEL_ERROR(kNoGeometry);

  if (Guarded([&] {
        const KyrSurLimits* limits = Get2DBoundingBox();
        if (!limits || limits->IsEmpty()) return false;
        center = surface->EvalPoint(limits->GetParamAt(0.5, 0.5));
        return true;
      }))
    return;

  KyrVqAppendFaceTrace("KyrFace_ExtendedEstimateCenter", this, surface);

  if (Guarded([&] {
        if (!HasInfiniteGeometry()) return false;
        center = KyrMathPoint(0.0, 0.0, 0.0);
        return true;
      }))
    return;

  if (Guarded([&] {
        KyrMathBox box;
        box.SetToEmpty();
        GetBoundingBox(box);
        if (box.IsEmpty()) return false;
        center = CentreOf(box);
        return true;
      }))
    return;

  KyrListPtrKyrCell vertices;
  GetAllCells(vertices, 0);
  KyrMathBox vertexBoxes;
  vertexBoxes.SetToEmpty();
  for (int i = 1; i <= vertices.Size(); ++i) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertices[i]);
    if (!vertex) continue;
    Guarded([&] {
      KyrMathBox box;
      box.SetToEmpty();
      vertex->GetBoundingBox(box);
      vertexBoxes.AddInside(box);
      return true;
    });
  }
  if (!vertexBoxes.IsEmpty()) {
    center = CentreOf(vertexBoxes);
    return;
  }
  KYR_VQ_THROW_MODEL_ERROR(kNoGeometry);
}

bool KyrVqFace::EvalNormal(const KyrSurParam& param, KyrMathVector& normal, int) {
  if (!subdFace_) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBadOrientation);
  KyrSurface* surface = subdFace_->GetSupportSurface();
  if (!surface) KYR_VQ_THROW_MODEL_ERROR(kNoGeometry);
  KyrMathVector computed(1.0, 0.0, 0.0);
  surface->EvalNormal(param, computed);
  if (orientation_ == -1) {
    computed = -computed;
    if (computed.Norm() == 0.0)
      computed = KyrMathVector(1.0, 0.0, 0.0);
    else
      computed.Normalize();
  }
  normal = computed;
  return true;
}

unsigned char KyrVqFace::EvalNormal(KyrVqVertex* vertex, KyrMathVector& normal,
                                    unsigned char& found, int flag) {
  found = 1;
  if (!subdFace_ || !vertex) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBadOrientation);
  KyrSurface* surface = subdFace_->GetSupportSurface();
  if (!surface) KYR_VQ_THROW_MODEL_ERROR(kNoGeometry);
  KyrPoint* point = vertex->HasPendingPoints() ? nullptr : vertex->GetPoint();
  if (!point) {
    found = 0;
    return 0;
  }
  // Breadth first: the vertex's point, then the macro points that stand for it, and so on.
  std::vector<KyrPoint*> collected;
  collected.reserve(10);
  collected.push_back(point);
  for (std::size_t i = 0; i < collected.size(); ++i) {
    const KyrListPtrKyrPoint* dependents = DependentPoints(collected[i]);
    for (int k = 1; dependents && k <= dependents->Size(); ++k) {
      KyrPoint* dependent = (*dependents)[k];
      if (dependent && dependent->IsATypeOf(KyrGeometricTypes::kMacroPoint))
        collected.push_back(dependent);
    }
  }
  KyrSurParam param;
  bool hasParam = false;
  for (std::size_t i = 0; i < collected.size() && !hasParam; ++i) {
    const KyrListPtrKyrPoint* dependents = DependentPoints(collected[i]);
    for (int k = 1; dependents && k <= dependents->Size() && !hasParam; ++k)
      hasParam = ParamOnSurface((*dependents)[k], surface, param);
  }
  if (!hasParam) {
    found = 0;
    return 0;
  }
  EvalNormal(param, normal, flag);
  return 1;
}
