#include "KyrIntersectionCheckUtilities.h"

#include "KyrNotYetBuilt.h"

int KyrIntersectionCheckUtilities::CheckSplitByIntersection(KyrGeoFactory*,
                                                            KyrSoftwareConfiguration*,
                                                            KyrSubdOccurence*, KyrFace*) {
  KYR_NOT_YET_BUILT("KyrIntersectionCheckUtilities::CheckSplitByIntersection");
}
