// KyrGMLiveRibbonSorter: chamfer support skins

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

// Takes faces and pieces as const and leaves skins as its one output list, which the body, a
// single KYR_NOT_YET_BUILT, does not touch.
bool KyrGMLiveRibbonSorter::GetChamferSupportSkins(const KyrListPtrKyrFace& /*faces*/,
                                                   const KyrListPtrKyrDRepSeed& /*pieces*/,
                                                   KyrListPtrListPOfKyrFace& /*skins*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GetChamferSupportSkins");
}
