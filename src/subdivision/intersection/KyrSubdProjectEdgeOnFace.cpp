// The projection of an edge onto a face: the pair's object, its owned geometry and the small
// operations on the limits of an edge that the caller keeps across the faces of one edge.

#include "KyrSubdProjectEdgeOnFace.h"

#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionCrvSur.h"
#include "KyrProjectionPairCache.h"
#include "KyrProjectionResult.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdHeldGeometry.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {

// The name under which the pair reads its configuration level.
constexpr const char* kLevelName = "Vb yu v kqgn !";
constexpr int kSolutionsRoom = 5;

// The limits `own` of a surface closed in U (`alongU`) or in V, split at the middle of that
// parameter: `box` becomes its intersection with the first half that contains it, within
// (|m| + 1) times `tolerance`, m being the parameter where the halves meet. A box that spans
// both halves stays as it is.
void KeepToHalfHolding(KyrSurLimits& box, const KyrSurLimits& own, bool alongU, double tolerance) {
  const KyrSurLimits halves[2] = {
      KyrSurLimits(own.GetLow(), own.GetParamAt(alongU ? 0.5 : 1.0, alongU ? 1.0 : 0.5)),
      KyrSurLimits(own.GetParamAt(alongU ? 0.5 : 0.0, alongU ? 0.0 : 0.5), own.GetHigh())};
  const KyrSurParam middle = own.GetParamAt(0.5, 0.5);
  const double containment = (std::fabs(alongU ? middle.GetU() : middle.GetV()) + 1.0) * tolerance;
  for (const KyrSurLimits& half : halves) {
    if (!half.IsContaining(box, containment)) continue;
    box.SetToIntersection(half);
    return;
  }
}

}  // namespace

KyrSubdProjectEdgeOnFace::KyrSubdProjectEdgeOnFace(KyrSoftwareConfiguration* configuration)
    : configurationLevel_(
          configuration ? static_cast<int16_t>(configuration->GetOrxLevel(kLevelName)) : 0),
      solutions_(new KyrSubdArrayOccurenceP(kSolutionsRoom)) {}

KyrSubdProjectEdgeOnFace::~KyrSubdProjectEdgeOnFace() {
  delete curveLimits_;
  delete surfaceLimits_;
  delete direction_;
  delete solutions_;
  delete keptError_;
  // The results of the platform projection are owned here only without a cache.
  if (!cache_) KyrProjectionResultListReset(projectionResults_);
  projectionResults_ = nullptr;
}

void KyrSubdProjectEdgeOnFace::SetDirection(const KyrMathDirection* direction) {
  delete direction_;
  direction_ = direction ? new KyrMathDirection(*direction) : nullptr;
}

// The pair's curve and surface with their limits: the curve's range between the edge's end
// vertices, the face's parameter box (inflated by the lay-down tolerance from the level on) kept
// within the surface's own limits. An edge already on the face's surface, or results found in the
// cache, settle the pair without projection.
void KyrSubdProjectEdgeOnFace::ComputeLimits(uint8_t createEdgeIfOnSurface) {
  if (!KyrSubdOccurence::IsLive(edge_) || !KyrSubdOccurence::IsLive(face_) || !solutions_)
    KyrSubdBlockThrowInternalError();
  try {
    surface_ = face_->RetrieveSurface();
    curve_ = edge_->HasParametricSupport();
    if (edge_->RetrievePCurveOnSurface(surface_)) {
      if (createEdgeIfOnSurface == 1) CreateIntersectionEdgeFromPCurve();
      resultsReady_ = 1;
      return;
    }
    // Results another pair of the same face and edge computed are taken as they are.
    void* cached = nullptr;
    if (cache_ && *cache_ && KyrProjectionPairCacheLocate(*cache_, face_, edge_, cached) &&
        cached) {
      projectionResults_ = static_cast<KyrProjectionResultList*>(cached);
      resultsReady_ = 1;
      return;
    }
    KyrSubdBoundingVertex* start = edge_->GetStart();
    KyrSubdBoundingVertex* end = edge_->GetEnd();
    if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
      KyrSubdBlockThrowInternalError();
    KyrCrvParam first;
    KyrCrvParam second;
    start->GetParamOnCurve(first);
    end->GetParamOnCurve(second);
    delete curveLimits_;
    curveLimits_ = new KyrCrvLimits(first, second, KyrCrvLimits::kVerifyOrder);

    KyrSubdBoundingBox* box = face_->CalculateBoxOnSupport();
    KyrSubdBoundingBoxUV* faceBox = box ? box->CastToBoxUV() : nullptr;
    if (!faceBox) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingBoxUV limits(faceBox->GetLimits(), surface_);
    if (configurationLevel_ >= KyrOrxVersionLevel_Projection_NewGeometry)
      limits.Inflate(KyrSubdGetLayDownTolerance());
    KyrSurLimits own;
    surface_->GetLimits(own);
    KyrSurLimits kept = limits.GetLimits();
    if (!own.IsContaining(kept)) kept.SetToIntersection(own);
    // On a closed surface the box keeps to the half of the surface's own limits it lies in.
    if (surface_->IsClosedU() || surface_->IsClosedV()) {
      KyrGeoFactory* factory =
          factory_ ? factory_ : (HasFactory() == KyrSubdBooleanTrue ? ::GetFactory() : nullptr);
      const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
      KyrToleranceError(tolerance);
      if (surface_->IsClosedU()) KeepToHalfHolding(kept, own, true, tolerance.GetResolution());
      if (surface_->IsClosedV()) KeepToHalfHolding(kept, own, false, tolerance.GetResolution());
    }
    delete surfaceLimits_;
    surfaceLimits_ = new KyrSurLimits(kept);
  } catch (KyrError& error) {
    if (!KeepError(error, false)) throw;
  }
}

// The platform's projection of the pair's curve within its limits onto the surface within the
// face's box: images cut to the box, point solutions and extremity numbers given, and in the
// projection kind a bound on the distance; its solutions become the pair's result list.
void KyrSubdProjectEdgeOnFace::ProjectCurve(KyrSoftwareConfiguration* configuration) {
  if (resultsReady_ == 1) return;
  if (!surface_ || !curve_) KyrSubdBlockThrowInternalError();
  KyrProjectionCrvSur* projection = nullptr;
  // The surface and the curve stay held for the run and are let go after it, on every path.
  KyrSubdHeldGeometry held;
  try {
    projection = KyrCreateProjection(factory_ ? factory_ : ::GetFactory(), configuration, curve_,
                                     curveLimits_, surface_, surfaceLimits_, direction_, 1);
    if (!projection) KyrSubdBlockThrowInternalError();
    projection->SetClipToSurfaceLimits();
    projection->SetPointSolutions(1);
    if (mode_ == 5 && maximumDistance_ > 0.0) projection->SetMaxDistance(maximumDistance_);
    projection->SetVertexIndices(1);
    held.HoldSurface(surface_);
    held.HoldCurve(curve_);
    projection->Run();
    KyrProjectionResultList* made = KyrProjectionResultListCreate(projection);
    KyrProjectionResultListReset(projectionResults_);
    projectionResults_ = made;
  } catch (KyrError& error) {
    if (projection) projection->Remove();
    projection = nullptr;
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(__FILE__, __LINE__);
    if (!KeepError(error, false)) throw;
  }
  if (projection) projection->Remove();
}

// The pair's results are shared through the cache: results the cache already holds for the
// face and the edge replace this pair's own, which go; otherwise this pair's go into the cache.
void KyrSubdProjectEdgeOnFace::StoreInCache() {
  if (!projectionResults_ || resultsReady_ == 1 || !cache_) return;
  void* cached = nullptr;
  if (*cache_ && KyrProjectionPairCacheLocate(*cache_, face_, edge_, cached) && cached) {
    if (cached != projectionResults_) {
      KyrProjectionResultListReset(projectionResults_);
      projectionResults_ = static_cast<KyrProjectionResultList*>(cached);
    }
  } else {
    if (!*cache_) MakePairCache(*cache_, 16);
    KyrProjectionPairCacheInsert(*cache_, face_, edge_, projectionResults_);
  }
  resultsReady_ = 1;
}

// The edge's own p-curve on the face's surface becomes an intersection edge of the face between
// the edge's two points taken in the class's direction, the edge projecting onto it whole.
void KyrSubdProjectEdgeOnFace::CreateIntersectionEdgeFromPCurve() {
  if (!KyrSubdOccurence::IsLive(edge_) || !KyrSubdOccurence::IsLive(face_))
    KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = edge_->RetrievePCurveOnSurface(face_->RetrieveSurface());
  if (!pcurve) return;
  KyrVqEdge* model = edge_->GetVqEdge();
  KyrSubdBoundingVertex* start = edge_->GetStart();
  KyrSubdBoundingVertex* end = edge_->GetEnd();
  if (!model || !KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* first = start->GetPOEC();
  KyrPointOnEdgeCurve* second = end->GetPOEC();
  KyrEdgeCurve* edgeCurve = edge_->RetrieveEdgeCurve(nullptr);
  if (!first || !second || !edgeCurve) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation = edge_->GetOriVsClass();
  if (orientation == KyrSubdBooleanFalse)
    std::swap(first, second);
  else if (orientation != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* made =
      KyrSubdCoupling::CreateIntersectionEdge(pcurve, edgeCurve, first, second);
  if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError();
  KyrVqEdge* madeModel = made->GetVqEdge();
  if (!madeModel) KyrSubdBlockThrowInternalError();
  // An edge of a coupling merged curve passes the mark on.
  if (model->GetJunctionStatus() == 1) {
    made->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    madeModel->SetIsCouplingMergedCurve();
  }
  edge_->CreateProjectionData(made, KyrSubdBooleanFalse);
  if (journal_ && journalFlag_ == 1) {
    KyrVqCell* faceModel = face_->GetClass();
    if (!faceModel) KyrSubdBlockThrowInternalError();
    auto interfaceOf = [](KyrVqCell* cell) {
      KyrGeometry* geometry = cell->GetGeometry();
      return geometry ? static_cast<KyrIOrxObject*>(geometry->GetInterface())
                      : static_cast<KyrIOrxObject*>(nullptr);
    };
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(interfaceOf(model));
    inputs.Append(interfaceOf(faceModel));
    outputs.Append(interfaceOf(madeModel));
    journal_->Report(KyrOrxJournal::Creation, inputs, outputs);
  }
  solutions_->Add(made);
}

KyrSubdArrayOccurenceP* KyrSubdProjectEdgeOnFace::ChangeTailToSolutions(
    KyrSubdArrayOccurenceP* array, int first, KyrSubdBoundingEdge* edge, int) {
  KyrSubdArrayOccurenceP work;
  for (int i = std::max(first, 0); array && i < array->GetCount(); ++i) work.Add((*array)[i]);
  auto* solutions = new KyrSubdArrayOccurenceP(std::max(work.GetCount(), 1));
  if (work.GetCount() > 0 && edge) edge->ChangeResultToSolution(&work, solutions);
  return solutions;
}

KyrCrvLimits* KyrSubdProjectEdgeOnFace::CreateEdgeLimits(KyrSubdEdge* edge) {
  KyrSubdBoundingVertex* start = edge ? edge->GetStart() : nullptr;
  KyrSubdBoundingVertex* end = edge ? edge->GetEnd() : nullptr;
  if (!start || !end) return nullptr;
  KyrCrvParam low;
  KyrCrvParam high;
  start->GetParamOnCurve(low);
  end->GetParamOnCurve(high);
  if (high < low) std::swap(low, high);
  return new KyrCrvLimits(low, high);
}

void KyrSubdProjectEdgeOnFace::ClearLimits(KyrListPtrKyrCrvLimits** list) {
  if (!list || !*list) return;
  for (int i = 1; i <= (*list)->Size(); ++i) delete (**list)[i];
  delete *list;
  *list = nullptr;
}
