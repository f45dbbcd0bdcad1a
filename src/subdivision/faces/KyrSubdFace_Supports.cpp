// Intersection of two faces by their supports.

#include "KyrNotYetBuilt.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqLoop.h"

void KyrSubdFace::IntersectSupports(KyrSubdFace*, KyrSubdFace*, KyrSubdBoolean, KyrSubdBoolean,
                                    KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::IntersectSupports");
}

KyrSubdFace* KyrSubdFace::CreateConfusedFacesFromBoundaries(KyrIntersectionSurSur*, KyrSurface*,
                                                            KyrSurface*, KyrSubdFace*, KyrSubdFace*,
                                                            KyrSubdArrayVqVertexP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CreateConfusedFacesFromBoundaries");
}

void KyrSubdFace::RestrictLimitsToBox(KyrSubdFace*, KyrSurLimits&, KyrMathBox*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RestrictLimitsToBox");
}

KyrSubdBoolean KyrSubdFace::AreShellsRelated(KyrSubdFace*, KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::AreShellsRelated");
}

KyrSubdBoolean KyrSubdFace::IsExtrudeCase(KyrSubdFace*, KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::IsExtrudeCase");
}

void KyrSubdFace::DetectExtrudeCase(KyrSubdFace*, KyrSubdFace*, KyrSubdBoolean&, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DetectExtrudeCase");
}

KyrSubdBoolean KyrSubdFace::IntersectSameSurface(KyrSubdFace*, KyrSubdFace*, KyrSubdBoolean,
                                                 KyrSubdBoolean, KyrSubdArrayOccurenceP&,
                                                 KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdFace::IntersectSameSurface");
}

void KyrSubdFace::ComputeRelativePositions(KyrSubdFace*, KyrSoftwareConfiguration*, KyrSubdFace*,
                                           KyrSubdPosition&, KyrSubdPosition&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::ComputeRelativePositions");
}

KyrSubdBoolean KyrSubdFace::PositionOnSameSupport(KyrSubdFace*, KyrSubdFace*, KyrSubdPosition&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::PositionOnSameSupport");
}

void KyrSubdFace::CopyLoopsToConfusedFaces(KyrSubdFace*, KyrSubdFace*, KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CopyLoopsToConfusedFaces");
}

void KyrSubdFace::DuplicateLoopsOnConfusedFace(KyrSubdFace*, KyrSubdBoolean, KyrSubdFace*,
                                               KyrSubdArrayVqLoopP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DuplicateLoopsOnConfusedFace");
}

void KyrSubdFace::GroupCuttingsByContainers(KyrSubdFace*, KyrSubdArrayOccurenceP&,
                                            KyrSubdArrayArrayOccurencePP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GroupCuttingsByContainers");
}

KyrSubdIntersectionEdge* KyrSubdFace::CreateMergedIntersectionEdge(KyrSubdFace*, KyrSubdFace*,
                                                                   KyrSubdEdge*, KyrSubdEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CreateMergedIntersectionEdge");
}

// The loops answer in order; the first that finds an invalid curve settles it.
KyrSubdBoolean KyrSubdFace::CheckCurve(KyrSubdFace* face) {
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  for (int i = 0; i < face->_FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = face->_FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    answer = loop->CheckCurve();
    if (answer == KyrSubdBooleanTrue) return answer;
  }
  return answer;
}
