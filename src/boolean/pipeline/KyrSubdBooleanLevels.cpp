/*
 * Resolves a behaviour's threshold level from its name.
 */
#include "KyrSubdBooleanLevels.h"

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"

int KyrSubdBooleanThresholdLevel(const char* name) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  // Only -2 means unforced; even -1 is returned.
  if (forced != -2) return forced;
  // Remains when the lookup finds nothing.
  int level = kKyrOrxNeverReachedVersionLevel;
  KyrOrxFindVersionLevel(name, level);
  return level;
}
