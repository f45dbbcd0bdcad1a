// Members that the positions of engine volumes call and that the engine's edge steps build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdEdgeCurve.h"

KyrSubdBoolean KyrSubdEdgeCurve::EvaluateXYZPointOutOfScar(KyrMathPoint&, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdEdgeCurve::EvaluateXYZPointOutOfScar");
}
