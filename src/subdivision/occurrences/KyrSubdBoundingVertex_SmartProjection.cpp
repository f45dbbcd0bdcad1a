// The choices a smart projection of a wire makes at one of its bounding vertices: which of the
// intersection vertices left there belongs to a given target class, and the repair of two
// projections that fall on the two ends of one confusion.

#include <algorithm>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kIncompleteSolution = "TopObInSmartProjIncompleteSolution_ERR_4513";
constexpr const char* kLevelName = "Orx_Versionning_GeodesicParallel_ReportInit";

// The factory's tolerance object, or the platform's default without factory; an invalid one is
// reported to the platform's tolerance error.
const KyrTolerance& ToleranceOf() {
  const KyrTolerance& tolerance = HasFactory() == KyrSubdBooleanTrue && GetFactory()
                                      ? GetFactory()->GetTolerance()
                                      : KyrTolerance::Default();
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  return tolerance;
}

// The distance that the cutting selected for `candidate` on `side` gives its projection: the
// confused edge of the selected limit, when the limit rests on one; `fallback` otherwise. An
// error of the platform's family met by the selection is flushed (the candidate keeps the
// fallback), an owed member passes.
double SelectedDistance(KyrSubdIntersectionVertex* candidate, int side, double fallback) {
  KyrSubdArrayIntersectionVertexP scratch;
  KyrSubdConfusionLimitVertex* selected = nullptr;
  try {
    selected = candidate->SelectCuttings(side, &scratch, nullptr);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return fallback;
  }
  KyrSubdOccurence* support = selected ? selected->GetSupportOccurence() : nullptr;
  KyrSubdConfusedEdge* confused = support ? support->CastToConfusedEdge() : nullptr;
  return confused ? confused->GetDistance() : fallback;
}

// The bounding vertex that answers the confused extremity of a projection result: the result
// itself when it is one, else the bounding vertex it is placed at.
KyrSubdBoundingVertex* ExtremityAskedOf(KyrSubdOccurence* projection) {
  if (KyrSubdBoundingVertex* vertex = projection->CastToBoundingVertex()) return vertex;
  KyrSubdOccurence* container = projection->GetContainer();
  return container && container->GetDimension() == 0 ? container->CastToBoundingVertex() : nullptr;
}

// The point of a vertex occurrence; an occurrence that is no vertex raises 0x2000d and the
// point's error object is thrown.
KyrMathPoint MathPointOf(KyrSubdOccurence* occurrence) {
  if (occurrence->GetDimension() != 0) KyrSubdBlockThrowInternalError(0x2000d);
  KyrMathPoint point;
  if (KyrError* error = static_cast<KyrSubdVertex*>(occurrence)->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

}  // namespace

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveSmartProjectionSolution(
    KyrSubdOccurence* target, int selectionMode, int throwFlag) {
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  const KyrTolerance& tolerance = ToleranceOf();
  double best = tolerance.GetResolution() * KyrMathInfinite;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel(kLevelName) : kKyrOrxCurrentVersionLevel;
  if (!IsLive(target)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* targetClass = target->GetClass();

  // The candidates: the vertices placed here, or from the edge/edge projection on, every
  // vertex gathered here and at the adjacent vertex.
  KyrSubdArrayOccurenceP candidates;
  if (level < KyrOrxVersionLevel_Projection_ProjEdgeEdge) {
    KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
    const int count = contents ? GetIsoDimContentsCount() : 0;
    for (int i = 0; i < count; ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) KyrSubdBlockThrowInternalError(0x2000d);
      if (content->CastToIntersectionVertex()) candidates.Add(content);
    }
  } else {
    RetrieveAllIV(&candidates);
  }

  const bool allerRetour = level >= KyrOrxVersionLevel_SmartProject_AllerRetour;
  const bool byDistance = level >= KyrOrxVersionLevel_Projection_DegeneratedProjected;
  KyrSubdIntersectionVertex* chosen = nullptr;
  int ambiguities = 0;
  for (int i = 0; i < candidates.GetCount(); ++i) {
    KyrSubdOccurence* entry = candidates[i];
    if (!entry) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionVertex* candidate = entry->CastToIntersectionVertex();
    if (!candidate || !IsLive(candidate)) KyrSubdBlockThrowInternalError();
    if (candidate->GetClass() != targetClass) continue;
    if (!allerRetour) {
      if (chosen) ++ambiguities;
      chosen = candidate;
      continue;
    }
    // The target itself met again is the way back of the same projection, not a rival.
    if (chosen && candidate == target) continue;
    if (chosen && chosen != target) ++ambiguities;
    const double distance = SelectedDistance(candidate, selectionMode, 2 * (best + 1));
    if (!chosen || best > distance || !byDistance) chosen = candidate;
    if (best > distance) best = distance;
  }

  if (ambiguities < 1 && chosen) return chosen;
  if (throwFlag != 1) return chosen;
  KyrTopOpInError error(kIncompleteSolution, kCatalog);
  KyrBody* body = nullptr;
  try {
    body = CreateDiagnosisBody();
  } catch (KyrError& failure) {
    // Without its location the error is raised bare.
    if (KyrTopObjInternalError::IsNotYetBuilt(failure)) throw;
    failure.Flush();
  }
  if (body) {
    KyrListPtrKyrBody locations;
    locations.Append(body);
    auto* diagnosis = new KyrOrxDiagnosis(kIncompleteSolution, kCatalog);
    diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
    error.AddDiagnosis(diagnosis);
  }
  KYR_THROW(error);
}

void KyrSubdBoundingVertex::FillGapBetweenProjections(double length, int context) {
  (void)length;
  (void)context;
  KyrSubdArrayOccurenceP vertices(4);
  KyrSubdArrayOccurenceP projections(5);
  RetrieveAllIV(&vertices);
  int projected = 0;
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex =
        vertices[i] ? vertices[i]->CastToIntersectionVertex() : nullptr;
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionVertex* projection = vertex->GetProjectionResult();
    projections.Add(projection);
    if (projection) ++projected;
  }
  if (projected == 2) MoveProjectionsOntoConfusedExtremities(&vertices, &projections);
}

void KyrSubdBoundingVertex::MoveProjectionsOntoConfusedExtremities(
    KyrSubdArrayOccurenceP* vertices, KyrSubdArrayOccurenceP* projections) {
  if (!vertices || !projections) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqVertex* model = GetVqVertex();
  const double reach = std::max(GetFactoryResolution(), model ? model->ComputeGap() : 0.0);
  if (vertices->GetCount() != 2) return;
  if (projections->GetCount() != 2) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* a = (*vertices)[0];
  KyrSubdOccurence* b = (*vertices)[1];
  KyrSubdOccurence* pa = (*projections)[0];
  KyrSubdOccurence* pb = (*projections)[1];
  if (!a || !b || !pa || !pb) KyrSubdBlockThrowInternalError();
  const KyrMathPoint atA = MathPointOf(pa);
  const KyrMathPoint atB = MathPointOf(pb);
  if (atA.SquareDistanceTo(atB) <= reach * reach) return;

  KyrSubdBoundingVertex* extremityA = nullptr;
  KyrSubdBoundingVertex* extremityB = nullptr;
  KyrSubdIntersectionVertex* movedA = nullptr;
  KyrSubdIntersectionVertex* movedB = nullptr;
  if (KyrSubdBoundingVertex* asked = ExtremityAskedOf(pa))
    asked->RetrieveConfusedExtremity(a->CastToIntersectionVertex(), extremityA, movedA);
  if (KyrSubdBoundingVertex* asked = ExtremityAskedOf(pb))
    asked->RetrieveConfusedExtremity(b->CastToIntersectionVertex(), extremityB, movedB);
  if (!extremityA || !extremityB || extremityA == extremityB) return;
  if (extremityA->GetClass() != extremityB->GetClass()) return;
  if (movedA) movedA->MoveOn(static_cast<KyrSubdOccurence*>(extremityA), 1, 1);
  if (movedB) movedB->MoveOn(static_cast<KyrSubdOccurence*>(extremityB), 1, 1);
}
