// KyrGMLiveRibbonSorter: variable bone end radii

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

int KyrGMLiveRibbonSorter::ComputeVariableBoneRadii(const KyrListPtrKyrDRepSeed& /*pieces*/,
                                                    KyrFilletBoneData* /*bone*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeVariableBoneRadii");
}
