// KyrGMLiveRibbonSorter: joint face radius range

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

bool KyrGMLiveRibbonSorter::IsFaceWithinFilletRadiusRange(KyrFace* /*face*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::IsFaceWithinFilletRadiusRange");
}
