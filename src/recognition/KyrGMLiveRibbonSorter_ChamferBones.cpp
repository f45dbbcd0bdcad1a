// KyrGMLiveRibbonSorter: chamfer bone skins

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

void KyrGMLiveRibbonSorter::GetChamferBoneSkins(KyrListPtrKyrDRepSeed& /*seeds*/,
                                                KyrListPtrKyrChamferBoneData& /*bones*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GetChamferBoneSkins");
}
