#include "KyrNotYetBuilt.h"
#include "KyrSubdBooleanOperators.h"

KyrShell* KyrSubdBooleanOperators::CreateShellOnSurface(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                        KyrSurface*, KyrListPtrKyrEdge&, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CreateShellOnSurface");
}

void KyrSubdBooleanOperators::SplitFacesInAlternateClasses(KyrShell*, KyrListPtrKyrCell&,
                                                           KyrListPtrKyrCell&) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::SplitFacesInAlternateClasses");
}

KyrSubdIntersectionEdge* KyrSubdBooleanOperators::CreateIntersectionEdgeFromEdge(
    KyrVqEdge*, KyrSubdBoundingFace*, KyrPCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CreateIntersectionEdgeFromEdge");
}
