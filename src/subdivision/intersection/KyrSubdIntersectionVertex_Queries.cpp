// Projection and confusion queries of an intersection vertex.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"

KyrSubdIntersectionEdge* KyrSubdIntersectionVertex::FindLinkedIntersectionEdge() {
  KyrSubdVertex* link = startBounding_ ? startBounding_ : endBounding_;
  KyrSubdBoundingVertex* bounding = link ? link->CastToBoundingVertex() : nullptr;
  KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
  if (edge && edge->IsIE() == KyrSubdBooleanTrue) return static_cast<KyrSubdIntersectionEdge*>(edge);
  // From the fixed level 32000 on every corner is looked at, and a second result link too;
  // below it corner 0 alone (asked four times, as it always was).
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration
                        ? configuration->GetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit")
                        : 0;
  if (level >= kKyrOrxNeverReachedVersionLevel)
    KYR_NOT_YET_BUILT("KyrSubdConfusedEdge second result link");
  KyrSubdConfusedEdge* confused = ConfusedEdgeOf(GetSetConfusionLimit(0));
  return confused ? confused->GetProjectionResultEdge() : nullptr;
}
void KyrSubdIntersectionVertex::FindReplacementOnConfusedEdge(KyrSubdConfusedEdge*,
                                                              KyrSubdIntersectionVertex*,
                                                              KyrSubdBoundingVertex*&,
                                                              KyrSubdIntersectionVertex*&,
                                                              KyrSubdConfusionLimitEdge*&, int&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::FindReplacementOnConfusedEdge");
}
void KyrSubdIntersectionVertex::ComputeProjectedPoint(KyrSubdEdge*, KyrCurve*, KyrCrvLimits*,
                                                      KyrPointOnEdgeCurve*&, KyrMathDirection*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ComputeProjectedPoint");
}
void KyrSubdIntersectionVertex::CollectProjectionSourceVertices(KyrSubdArrayIntersectionVertexP*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CollectProjectionSourceVertices");
}
KyrSubdBoolean KyrSubdIntersectionVertex::IsSplittingIntersectionEdgesOnFace(
    KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::IsSplittingIntersectionEdgesOnFace");
}
void KyrSubdIntersectionVertex::ExtractFacesInShell(KyrVqShell*, KyrSubdArrayFaceP*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ExtractFacesInShell");
}
void KyrSubdIntersectionVertex::EliminateCornerRedundancy(void*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::EliminateCornerRedundancy");
}
void KyrSubdIntersectionVertex::CheckSharedVerticesWithContainer(KyrVqEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CheckSharedVerticesWithContainer");
}
KyrSubdBoolean KyrSubdIntersectionVertex::AreProjectionDataDegenerated() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::AreProjectionDataDegenerated");
}
