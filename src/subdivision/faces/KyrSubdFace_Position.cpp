// Points, edges and loops against the face.

#include "KyrNotYetBuilt.h"
#include "KyrSubdFace.h"

KyrSubdPosition KyrSubdFace::MathematicalCalculatePosition(const KyrSurParam&, KyrSubdBoolean,
                                                           double, KyrSubdArrayBoundingEdgeP*,
                                                           KyrSubdArrayCrvParam*, KyrSubdBoolean*,
                                                           KyrSubdArrayVertexP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::MathematicalCalculatePosition");
}

KyrSubdBoolean KyrSubdFace::PositionPointByInclusion(const KyrMathPoint&, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdFace::PositionPointByInclusion");
}

KyrSubdPosition KyrSubdFace::PositionEdgeByMiddleOnSurface(KyrSubdEdge*, KyrSubdBoolean&,
                                                           KyrSubdBoundingEdge*&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::PositionEdgeByMiddleOnSurface");
}

KyrSubdBoundingEdge* KyrSubdFace::RetrieveSupportingBoundingEdge(KyrSubdEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RetrieveSupportingBoundingEdge");
}

KyrSubdPosition KyrSubdFace::PositionLoopByEdgeMiddles(KyrVqLoop*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::PositionLoopByEdgeMiddles");
}

int KyrSubdFace::ComputePointInside(KyrSubdBoundingEdge*, double, KyrSurParam&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::ComputePointInside");
}

KyrSubdBoolean KyrSubdFace::ReturnPointInside(KyrSurParam&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::ReturnPointInside");
}
