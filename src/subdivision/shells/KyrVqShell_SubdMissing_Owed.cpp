// Members that the missing-intersection, cutting and check steps of the shell call and that
// other steps build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqShell.h"

KyrSubdBoolean KyrSubdFace::CheckFacePairIntersection(KyrSubdCheckParameters*, KyrSubdFace*,
                                                      KyrSubdFace*, KyrSubdBoolean,
                                                      KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CheckFacePairIntersection");
}

KyrSubdBoolean KyrSubdBoundingEdge::ComputeTouchDownCuttings(KyrSubdBoolean, KyrSubdBoolean,
                                                             KyrSubdBoolean, double,
                                                             KyrSubdArrayOccurenceP*, double&,
                                                             KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::ComputeTouchDownCuttings");
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsNotMissingOn(KyrVqTopology*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::IsNotMissingOn");
}

void KyrSubdIntersectionVertex::InsertMissingOnFaces(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::InsertMissingOnFaces");
}

KyrSubdEdge* KyrSubdIntersectionVertex::FindMissingPairEdge(KyrSubdIntersectionVertex*,
                                                            KyrVqShell*,
                                                            KyrSubdIntersectionVertex*,
                                                            KyrSubdIntersectionVertex*&,
                                                            KyrSubdIntersectionVertex*&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::FindMissingPairEdge");
}

KyrSubdBoolean KyrSubdIntersectionVertex::CompareMissingForProjection(KyrSubdIntersectionVertex*,
                                                                      double, int&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CompareMissingForProjection");
}

KyrSubdBoolean KyrSubdIntersectionVertex::CompareMissingUsingGap(KyrSubdIntersectionVertex*,
                                                                 KyrSubdArrayMissingDataP*,
                                                                 KyrSubdArrayMissingDataP*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CompareMissingUsingGap");
}

KyrSubdBoolean KyrSubdIntersectionVertex::SolveAloneMissing(KyrSubdIntersectionVertex*,
                                                            KyrVqShell*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::SolveAloneMissing");
}

KyrSubdBoolean KyrSubdIntersectionVertex::SolveAloneMissingForProjection(
    KyrSubdIntersectionVertex*, KyrVqShell*, KyrSubdIntersectionVertex*&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::SolveAloneMissingForProjection");
}
