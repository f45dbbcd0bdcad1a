#include "KyrNotYetBuilt.h"
#include "KyrSubdContextForFastRunExt.h"

KyrAdaptiveHashTable* KyrSubdContextForFastRunExt::GetSharedFaces() {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::GetSharedFaces");
}

bool KyrSubdContextForFastRunExt::IsSkinClashingOutsideScar(KyrGeoFactory*,
                                                            KyrSoftwareConfiguration*,
                                                            KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                                                            KyrSubdArrayEdgeCurveP&,
                                                            KyrListPtrKyrCell&, KyrBody*&) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::IsSkinClashingOutsideScar");
}
