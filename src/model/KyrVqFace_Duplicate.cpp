// Duplication of a face into a target body.

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrVqFace.h"

KyrVqTopology* KyrVqFace::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator*,
                                    KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  KYR_NOT_YET_BUILT("KyrVqFace::duplicate");
}
