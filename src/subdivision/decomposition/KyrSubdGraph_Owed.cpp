// Members that the face graph calls and that another step builds: each answers by name that it
// is not built yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrVqVertex.h"

KyrSubdBoolean KyrVqVertex::IsConnectedToScar() {
  KYR_NOT_YET_BUILT("KyrVqVertex::IsConnectedToScar");
}

void KyrSubdEdgeCurve::DegenerateFace(KyrSubdIntersectionEdge*&) {
  KYR_NOT_YET_BUILT("KyrSubdEdgeCurve::DegenerateFace");
}

void KyrSubdEdgeCurve::DestroyImpasse(int, KyrVqVertex*, KyrVqVertex*, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdEdgeCurve::DestroyImpasse");
}
