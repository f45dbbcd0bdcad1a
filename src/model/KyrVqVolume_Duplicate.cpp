// Duplication of a volume into a target body.

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrVqVolume.h"

KyrVqTopology* KyrVqVolume::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator*,
                                      KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  KYR_NOT_YET_BUILT("KyrVqVolume::duplicate");
}
