// KyrGMLiveRibbonSorter: fillet bone building

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

int KyrGMLiveRibbonSorter::BuildFilletBones(const KyrListPtrKyrDRepSeed& /*seeds*/,
                                            const KyrListPtrKyrDRepSeed& /*excluded*/,
                                            KyrListPtrKyrFilletBoneData& /*bones*/,
                                            KyrListPtrKyrFilletBoneData& /*twoRadius*/,
                                            KyrListPtrKyrFilletBoneData* /*mixed*/,
                                            bool /*keepPieces*/, bool /*propagation*/,
                                            bool /*colour*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::BuildFilletBones");
}

int KyrGMLiveRibbonSorter::SplitPiecesByConvexity(const KyrListPtrKyrDRepSeed& /*seeds*/,
                                                  KyrBody* /*body*/,
                                                  KyrListPtrKyrDRepSeed& /*convex*/,
                                                  KyrListPtrKyrDRepSeed& /*concave*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SplitPiecesByConvexity");
}
