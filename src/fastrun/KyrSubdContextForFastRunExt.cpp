#include "KyrSubdContextForFastRunExt.h"

KyrDiagOfPersistence KyrSubdContextForFastRunExt::DiagOfPersistenceForFastRun(
    KyrVqTopology* object, unsigned char option) {
  return IsPersistentForFastRun(object, option, nullptr) == 1 ? KyrDiagPersistent
                                                              : KyrDiagNotPersistent;
}

KyrDiagOfPersistence KyrSubdContextForFastRunExt::DiagOfPersistenceForFastRun(
    KyrSubdOccurence* occurrence, unsigned char option) {
  return IsPersistentForFastRun(occurrence, option, nullptr) == 1 ? KyrDiagPersistent
                                                                  : KyrDiagNotPersistent;
}
