// The continuation of a wire's projection across one of its bounding vertices: which of the
// intersection vertices placed at the vertex continues a projection point reached on the
// neighbouring edge, and which one is the nearest to its projection.

#include <vector>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopOpInError.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kIncompleteSolution = "TopObInSmartProjIncompleteSolution_ERR_4513";
// The name under which the projection walk along a wire reads its level.
constexpr const char* kLevelName = "GxR8RI3 Orx Level";

// The intersection vertices placed at `vertex`, in content order; a null slot raises.
std::vector<KyrSubdIntersectionVertex*> Placed(KyrSubdOccurence* vertex) {
  std::vector<KyrSubdIntersectionVertex*> placed;
  KyrSubdArrayOccurenceP* contents = vertex->GetIsoDimContents();
  if (!contents) return placed;
  for (int i = 0; i < vertex->GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* iv = content->CastToIntersectionVertex()) placed.push_back(iv);
  }
  return placed;
}

// The distance between `vertex` and the common point of its confusion limits (its projection);
// false when it has none.
bool ProjectionDistance(KyrSubdIntersectionVertex* vertex, double& distance) {
  KyrVqVertex* common = vertex->GetConfusionPoint();
  KyrPoint* point = common ? common->GetPoint() : nullptr;
  if (!point) return false;
  KyrMathPoint own;
  if (KyrError* error = vertex->GetMathPoint(own))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  distance = own.DistanceTo(point->GetMathPoint());
  return true;
}

// Whether `candidate` stands for `vertex`: itself, its model vertex, or a vertex of its report
// ring.
bool Continues(KyrSubdIntersectionVertex* candidate, KyrSubdIntersectionVertex* vertex) {
  if (candidate == vertex) return true;
  if (vertex->GetVqVertex() && candidate->GetVqVertex() == vertex->GetVqVertex()) return true;
  std::vector<KyrSubdIntersectionVertex*> seen;
  for (KyrSubdIntersectionVertex* at = vertex->GetReport(); at && at != vertex;
       at = at->GetReport()) {
    for (KyrSubdIntersectionVertex* met : seen)
      if (met == at) return false;
    seen.push_back(at);
    if (at == candidate) return true;
  }
  return false;
}

}  // namespace

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveConnectedIV(
    KyrSubdIntersectionVertex* vertex, KyrSubdBoolean direction, int mode) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  if (direction != KyrSubdBooleanTrue && direction != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel(kLevelName) : kKyrOrxCurrentVersionLevel;
  std::vector<KyrSubdIntersectionVertex*> connected;
  for (KyrSubdIntersectionVertex* candidate : Placed(this))
    if (IsLive(candidate) && Continues(candidate, vertex)) connected.push_back(candidate);
  KyrSubdIntersectionVertex* found = nullptr;
  if (connected.size() == 1) {
    found = connected.front();
  } else if (connected.size() > 1 && level >= KyrOrxVersionLevel_Projection_DegeneratedProjected) {
    double best = 0.0;
    for (KyrSubdIntersectionVertex* candidate : connected) {
      double distance = 0.0;
      if (!ProjectionDistance(candidate, distance)) continue;
      if (!found || distance < best) found = candidate, best = distance;
    }
    if (!found) found = connected.front();
  }
  if (!found && mode == 1) KYR_THROW(KyrTopOpInError(kIncompleteSolution, kCatalog));
  return found;
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveNearestIV() {
  const double resolution = GetFactoryResolution();
  KyrSubdIntersectionVertex* nearest = nullptr;
  double smallest = 0.0;
  double second = 0.0;
  bool hasSecond = false;
  for (KyrSubdIntersectionVertex* candidate : Placed(this)) {
    double distance = 0.0;
    if (!IsLive(candidate) || !ProjectionDistance(candidate, distance)) continue;
    if (!nearest || distance < smallest) {
      if (nearest) second = smallest, hasSecond = true;
      nearest = candidate;
      smallest = distance;
    } else if (!hasSecond || distance < second) {
      second = distance;
      hasSecond = true;
    }
  }
  if (nearest && hasSecond && second - smallest < resolution) return nullptr;
  return nearest;
}
