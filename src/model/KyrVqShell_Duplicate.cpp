// Duplication of a shell into a target body. Both the duplication in place of an unfrozen shell
// and the new shell of a frozen one ask each face's engine occurrence whether it is touched and
// have touched occurrences duplicate themselves; the engine faces answer neither yet, so the
// member names what is missing instead of handing back a shell whose faces were not looked at.

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrVqShell.h"

KyrVqTopology* KyrVqShell::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator*,
                                     KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  KYR_NOT_YET_BUILT("KyrVqShell::duplicate");
}
