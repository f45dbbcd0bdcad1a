// KyrGMLiveRibbonSorter: older ribbon building

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

int KyrGMLiveRibbonSorter::BuildRibbonsByRadius(
    const KyrListPtrKyrDRepSeed& /*allSeeds*/, const KyrListPtrKyrDRepSeed& /*seeds*/,
    KyrListPtrListPOfKyrFace& /*ribbonFaces*/, KyrListPtrListPOfKyrDRepSeed& /*ribbonSeeds*/,
    KyrRawColldouble& /*radii*/, KyrRawCollint& /*convexities*/, KyrRawCollint& /*types*/,
    bool /*propagation*/, bool /*colour*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::BuildRibbonsByRadius");
}

int KyrGMLiveRibbonSorter::SplitSkinsAtRadiusBreaks(const KyrListPtrKyrDRepSeed& /*seeds*/,
                                                    const KyrListPtrListPOfKyrFace& /*skins*/,
                                                    double /*tolerance*/,
                                                    KyrListPtrListPOfKyrFace& /*splitSkins*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SplitSkinsAtRadiusBreaks");
}

int KyrGMLiveRibbonSorter::ResolveTJunctionChain(const KyrListPtrKyrEdge& /*chain*/,
                                                 const KyrListPtrKyrEdge& /*breakEdges*/,
                                                 KyrListPtrKyrEdge& /*resolved*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ResolveTJunctionChain");
}
