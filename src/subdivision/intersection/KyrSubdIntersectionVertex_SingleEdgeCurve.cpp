// Two tests of an intersection vertex that the choice among a wire's projection solutions asks:
// whether two vertices are confused for a report (by their points, or by their parameters on
// one surface for two vertices on faces), and whether the vertex, or a vertex of the same model
// vertex met through its report ring or its projection result, lies on a single edge curve.

#include <cmath>

#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrVqEdge.h"

namespace {

KyrSurface* SurfaceOf(KyrSubdOccurence* container) {
  KyrSubdFace* face = container ? dynamic_cast<KyrSubdFace*>(container) : nullptr;
  return face ? face->GetSupportSurface() : nullptr;
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::IsConfusedForReport(KyrSubdIntersectionVertex* other,
                                                              double gap) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  double tolerance = GetFactoryResolution();
  if (gap >= 0.0) {
    KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit")
                      : 0;
    if (level >= KyrOrxVersionLevel_SmartProjection_GapInShell) tolerance += gap;
  }
  const bool onFace = GetContainerDimension() == 2;
  const bool otherOnFace = other->GetContainerDimension() == 2;
  if (onFace != otherOnFace) return KyrSubdBooleanFalse;
  if (onFace) {
    KyrSubdOccurence* container = GetContainer();
    KyrSurface* surface = SurfaceOf(container);
    if (!surface || surface != SurfaceOf(other->GetContainer())) return KyrSubdBooleanFalse;
    KyrSurParam mine, its;
    if (!ComputeSurParamOn(container, mine) ||
        !other->ComputeSurParamOn(other->GetContainer(), its))
      return KyrSubdBooleanFalse;
    const double du = mine.GetU() - its.GetU();
    const double dv = mine.GetV() - its.GetV();
    return du * du + dv * dv < tolerance * tolerance ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  KyrMathPoint a, b;
  if (KyrError* error = ComputePoint(a)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = other->ComputePoint(b))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return a.SquareDistanceTo(b) < tolerance * tolerance ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::HasTwinOnSingleEdgeCurve(
    KyrSoftwareConfiguration* configuration) {
  KyrVqCell* model = GetClass();
  if (!model) return KyrSubdBooleanFalse;
  auto onSingle = [&](KyrSubdIntersectionVertex* twin) {
    return twin && twin != this && IsLive(twin) && twin->GetClass() == model &&
           twin->IsOnSingleEdgeCurve() == KyrSubdBooleanTrue;
  };
  for (KyrSubdIntersectionVertex* twin = GetReport(); twin && twin != this;
       twin = twin->GetReport())
    if (onSingle(twin)) return KyrSubdBooleanTrue;
  const int level = configuration ? configuration->GetOrxLevel("GxR8RI3 Orx Level") : 0;
  if (level >= KyrOrxVersionLevel_SmartProject_IncompleteSolution &&
      onSingle(GetProjectionResult()))
    return KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsOnSingleEdgeCurve() {
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  // A vertex held by no occurrence has no carrier.
  if (!GetContainer()) return KyrSubdBooleanFalse;
  KyrSubdEdge* carrier = GetCarrier();
  if (!IsLive(carrier)) return KyrSubdBooleanFalse;
  auto* model = dynamic_cast<KyrVqEdge*>(carrier->GetClass());
  if (!model) return KyrSubdBooleanFalse;
  KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
  for (int i = 0; i < edges.GetCount(); ++i)
    if (!edges[i]) KyrSubdBlockThrowInternalError();
  if (edges.GetCount() != 1) return KyrSubdBooleanFalse;
  return edges[0]->CastToEdgeCurve() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
