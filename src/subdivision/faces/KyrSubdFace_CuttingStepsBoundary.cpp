// The steps of the homogenisation of a face's cuttings that make them agree with the edges along
// the face's boundary and with its coupling merged curves.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdFace.h"

void KyrSubdFace::HomogenizeOnConfusionLimits(KyrSubdFace*, KyrSubdArrayIntersectionEdgeP*,
                                              KyrListPtrListPOfKyrEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::HomogenizeOnConfusionLimits");
}

void KyrSubdFace::GetBoundaryCuttings(KyrSubdFace*, KyrSubdArrayIntersectionEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GetBoundaryCuttings");
}

void KyrSubdFace::HomogenizeCouplingMergedCurves(KyrSubdFace*, KyrSubdArrayIntersectionEdgeP*,
                                                 KyrSubdArrayIntersectionEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::HomogenizeCouplingMergedCurves");
}

void KyrSubdFace::GetCuttingsAtVertex(KyrSubdFace*, KyrVqVertex*, KyrVqVertex*,
                                      KyrSubdArrayIntersectionEdgeP*,
                                      KyrSubdArrayIntersectionEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GetCuttingsAtVertex");
}
