// KyrGMLiveRibbonSorter: chamfer convexity sort

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

int KyrGMLiveRibbonSorter::SortChamferPiecesByConvexity(
    const KyrListPtrKyrDRepSeed& /*seeds*/, KyrBody* /*body*/, KyrListPtrKyrDRepSeed /*lists*/[2],
    KyrSoftwareConfiguration* /*configuration*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SortChamferPiecesByConvexity");
}
