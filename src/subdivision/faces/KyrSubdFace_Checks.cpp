// Self-checks, autochecks and face/face checks.

#include "KyrNotYetBuilt.h"
#include "KyrSubdFace.h"

KyrSubdBoolean KyrSubdFace::CheckBoundaryIntersection(KyrSubdCheckParameters*, KyrSubdBoolean,
                                                      KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CheckBoundaryIntersection");
}

void KyrSubdFace::CheckPointInsideFromEdge(KyrSubdBoundingEdge*, KyrSubdCheckParameters*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CheckPointInsideFromEdge");
}

int KyrSubdFace::AutocheckDisconnection(KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::AutocheckDisconnection");
}

int KyrSubdFace::AutocheckDomainsInteriority(KyrSubdFace*, KyrOrxHashTableWithAssoc*, KyrListPtr*,
                                             int, KyrMathBox*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::AutocheckDomainsInteriority");
}

KyrSubdBoolean KyrSubdFace::CheckIntersectionWithFace(KyrSubdCheckParameters*, KyrSubdFace*,
                                                      KyrSubdBoolean, KyrSubdArrayFaceP*,
                                                      KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CheckIntersectionWithFace");
}

KyrSubdBoolean KyrSubdFace::CheckGeometricIntersectionWithFace(KyrSubdCheckParameters*,
                                                               KyrSubdFace*, KyrSubdFace*,
                                                               KyrSubdBoolean, KyrSubdArrayFaceP*,
                                                               KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CheckGeometricIntersectionWithFace");
}

void KyrSubdFace::AddIntersectionCheckDiagnoses(KyrSubdFace*, KyrSubdCheckParameters*, KyrSubdFace*,
                                                KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::AddIntersectionCheckDiagnoses");
}

void KyrSubdFace::RetrieveCommonEdgesWith(KyrSubdFace*, KyrSubdArrayVqVertexP&,
                                          KyrSubdArrayVqEdgeP&, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RetrieveCommonEdgesWith");
}

KyrSubdBoolean KyrSubdFace::RetrieveEdgeOnVertex(KyrVqEdge*, KyrSubdBoundingEdge*&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RetrieveEdgeOnVertex");
}

KyrSubdBoolean KyrSubdFace::RetrieveBoundingEdgeAtVertex(KyrVqVertex*, KyrSubdBoundingVertex*&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RetrieveBoundingEdgeAtVertex");
}

void KyrSubdFace::RetrieveFreeEdgesAtCommonVertices(KyrSubdFace*, KyrSubdFace*,
                                                    KyrSubdArrayVqVertexP&, KyrSubdArrayVqEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RetrieveFreeEdgesAtCommonVertices");
}

KyrSubdBoolean KyrSubdFace::IsPairToCheck(KyrSubdFace*, KyrSubdCheckParameters*, KyrSubdFace*,
                                          KyrSubdArrayVqCellP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::IsPairToCheck");
}

KyrSubdBoolean KyrSubdFace::IsValidPlanarAdjacency(KyrSubdFace*, KyrSubdFace*,
                                                   KyrSubdArrayVqCellP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::IsValidPlanarAdjacency");
}

KyrSubdBoolean KyrSubdFace::ComputeSideOfLine(const KyrMathPoint*, int, const KyrMathPoint&,
                                              const KyrMathVector&, const KyrMathVector&, double,
                                              KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::ComputeSideOfLine");
}
