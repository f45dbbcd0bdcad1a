// KyrGMLiveRibbonSorter: bones of a joint fillet

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

int KyrGMLiveRibbonSorter::CreateBonesOfJointFillet(KyrJointFillet* /*jointFillet*/,
                                                    KyrListPtrKyrFilletBoneData& /*bones*/,
                                                    bool /*colour*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::CreateBonesOfJointFillet");
}
