#include "KyrSubdCurveExtremity.h"

#include "KyrNotYetBuilt.h"

KyrSubdCurveExtremity::~KyrSubdCurveExtremity() {
  vertex_ = nullptr;
  edge_ = nullptr;
}

int32_t KyrSubdCurveExtremity::PropagateConfusion(KyrSubdCurveExtremity*, KyrVqCell*,
                                                  KyrSubdIntersectionVertex*& vertex,
                                                  KyrPointOnEdgeCurve*&, KyrPointOnEdgeCurve*&,
                                                  KyrMathSetOfPointsND*) {
  vertex = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdCurveExtremity::PropagateConfusion");
}
