/*
 * Compares the configuration's level for one name with a fixed threshold; the request number is
 * ignored.
 */
#include "KyrFatEdgeFixed.h"

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"

bool KyrFatEdgeFixed(const KyrSoftwareConfiguration* configuration, int) {
  return configuration && configuration->GetOrxLevel("Orx_Versionning_Compatible_FatEdge") >=
                              KyrOrxVersionLevel_Compatible_FatEdge;
}
