// KyrGMLiveRibbonSorter: fillet piece propagation

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

void KyrGMLiveRibbonSorter::PropagateFilletPieces(const KyrListPtrKyrDRepSeed& /*seeds*/,
                                                  KyrListPtrListPOfKyrFace& /*ribbonFaces*/,
                                                  bool /*strict*/, bool /*convexityCheck*/,
                                                  bool /*radiusCheck*/,
                                                  KyrListPtrListPOfKyrDRepSeed* /*ribbonPieces*/,
                                                  KyrRawCollint* /*convexities*/,
                                                  KyrRawCollint* /*types*/, bool /*colour*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::PropagateFilletPieces");
}

void KyrGMLiveRibbonSorter::GetBorderAnalyzer(KyrDRepSeed* /*seed*/, bool /*runSide*/,
                                              KyrGMFilletBorderAnalyzer*& /*analyzer*/,
                                              int /*faceKind*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GetBorderAnalyzer");
}
