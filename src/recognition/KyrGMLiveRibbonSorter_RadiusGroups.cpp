// KyrGMLiveRibbonSorter: radius grouping of fillet pieces

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

int KyrGMLiveRibbonSorter::GroupPiecesByRadius(const KyrListPtrKyrDRepSeed& /*seeds*/,
                                               double /*tolerance*/,
                                               KyrListPtrListPOfKyrDRepSeed& /*groups*/,
                                               KyrRawColldouble& /*radii*/,
                                               KyrRawCollint& /*types*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GroupPiecesByRadius");
}

int KyrGMLiveRibbonSorter::GroupPiecesByRadiusAndSkin(const KyrListPtrKyrDRepSeed& /*seeds*/,
                                                      KyrSoftwareConfiguration* /*configuration*/,
                                                      KyrBody* /*body*/, double /*tolerance*/,
                                                      KyrListPtrListPOfKyrDRepSeed& /*groups*/,
                                                      KyrRawColldouble& /*radii*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GroupPiecesByRadiusAndSkin");
}

int KyrGMLiveRibbonSorter::GroupPiecesSharingRadius(const KyrListPtrKyrDRepSeed& /*seeds*/,
                                                    KyrSoftwareConfiguration* /*configuration*/,
                                                    KyrBody* /*body*/, double /*tolerance*/,
                                                    KyrListPtrListPOfKyrDRepSeed& /*groups*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GroupPiecesSharingRadius");
}
