#include "KyrSubdGroups_Owed.h"

#include "KyrNotYetBuilt.h"

KyrSubdPosition KyrSubdGroupsCalculateContainerPosition(KyrSubdVolume*, KyrSubdOccurence*) {
  KYR_NOT_YET_BUILT("KyrSubdVolume::CalculateContainerPosition");
}

KyrSubdIntersectionSkin* KyrSubdGroupsGetBoundarySupport(KyrSubdIntersectionSkin*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::GetBoundarySupport");
}
