#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrNotYetBuilt.h"

long KyrFilletSurfaceTypeRecognizer::GetSpineCurveLimitParam(KyrCurve*, const KyrMathPlane&,
                                                             const KyrMathPoint&, double&) {
  KYR_NOT_YET_BUILT("KyrFilletSurfaceTypeRecognizer::GetSpineCurveLimitParam");
}

long KyrFilletSurfaceTypeRecognizer::ComputeSideLines(KyrFace*, int, KyrPCurve*&, KyrPCurve*&) {
  KYR_NOT_YET_BUILT("KyrFilletSurfaceTypeRecognizer::ComputeSideLines");
}

long KyrFilletSurfaceTypeRecognizer::GetMaxOpeningAngle(KyrFace*, KyrSurface*, int,
                                                        const KyrRawColldouble&, double&) {
  KYR_NOT_YET_BUILT("KyrFilletSurfaceTypeRecognizer::GetMaxOpeningAngle");
}

long KyrFilletSurfaceTypeRecognizer::ComputeEndRadii(KyrFace*, KyrFilletSurface*, double, int,
                                                     KyrCurve*, const KyrLaw*, const KyrLaw*,
                                                     double[2]) {
  KYR_NOT_YET_BUILT("KyrFilletSurfaceTypeRecognizer::ComputeEndRadii");
}
