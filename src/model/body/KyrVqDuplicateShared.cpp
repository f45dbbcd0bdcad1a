/*
 * Keeps one level behind a read-once holder, filled on first use.
 */
#include "KyrVqDuplicateShared.h"

#include "KyrReadOnce.h"

namespace {
// The kept level, once read.
KyrReadOnce<int> gVifFixDuplicationLevel;
}  // namespace

int KyrVqVifFixDuplicationLevel() {
  return gVifFixDuplicationLevel.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("VIF_FixDuplicationVertex");
    // Only -2 means no forced level; a forced 0 is kept.
    return forced != -2 ? forced : KyrOrxVersionLevel_VIF_FixDuplicationVertex;
  });
}

void KyrVqVifFixDuplicationLevelHooks::Reset() { gVifFixDuplicationLevel.Forget(); }
