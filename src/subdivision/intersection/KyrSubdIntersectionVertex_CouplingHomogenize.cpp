// Cutting homogenisation at an intersection vertex and the flags it sets on the pairs around.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"

void KyrSubdIntersectionVertex::HomogenizeCuttings(
    KyrSubdIntersectionVertex* v, KyrSubdEdgeCurveComputation*, KyrSubdEdge*, KyrSubdEdge*,
    KyrSubdHomogenizationTable*, KyrSubdHomogenizationTable*, KyrSubdArrayIntersectionVertexP*,
    KyrSubdIntersectionVertex*& found, KyrSubdHomogenizationInterval*& confusion,
    KyrSubdBoolean& status, int) {
  found = nullptr;
  confusion = nullptr;
  status = KyrSubdBooleanFalse;
  if (!IsLive(v)) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::HomogenizeCuttings");
}

void KyrSubdIntersectionVertex::RetrieveInterCuttings(KyrSubdIntersectionVertex*, int side,
                                                      KyrSubdArrayIntersectionEdgeP* edges) {
  if ((side != 1 && side != -1) || !edges) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::RetrieveInterCuttings");
}

void KyrSubdIntersectionVertex::MarkHomogenizationOnFaces(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MarkHomogenizationOnFaces");
}

void KyrSubdIntersectionVertex::MarkIncidentFlattenedPairs(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MarkIncidentFlattenedPairs");
}

void KyrSubdIntersectionVertex::MarkCommonPairsWith(KyrSubdIntersectionVertex*,
                                                    KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MarkCommonPairsWith");
}

void KyrSubdIntersectionVertex::MarkTangentPairsWith(KyrSubdIntersectionVertex*,
                                                     KyrSubdIntersectionVertex*, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MarkTangentPairsWith");
}
