/*
 * Reads a versioning level once and answers the kept value until Reset clears the flag, which
 * makes the next call read it again.
 */
#include "KyrVqDuplicateShared.h"

namespace {
// The kept level, once read.
bool gVifFixDuplicationLevelRead = false;
int gVifFixDuplicationLevel = 0;
}  // namespace

int KyrVqVifFixDuplicationLevel() {
  if (!gVifFixDuplicationLevelRead) {
    const int forced = Get_BOO_Versionning_OrxLevel("VIF_FixDuplicationVertex");
    // An answer of -2 selects the built-in level; any other answer, 0 included, is kept as it is.
    gVifFixDuplicationLevel = forced != -2 ? forced : KyrOrxVersionLevel_VIF_FixDuplicationVertex;
    gVifFixDuplicationLevelRead = true;
  }
  return gVifFixDuplicationLevel;
}

void KyrVqVifFixDuplicationLevelHooks::Reset() { gVifFixDuplicationLevelRead = false; }
