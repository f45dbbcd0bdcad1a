/*
 * Supplies both sides of a version switch: the level the session runs at and the threshold a
 * behaviour needs.
 */
#include "KyrSubdGraphLevels.h"

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

int KyrSubdGraphGeneralLevel() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Level 0 lies below every positive threshold, so such behaviours stay off without a
  // configuration.
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel("");
}

int KyrSubdGraphReadThreshold(const char* name) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  // Only -2 is replaced; another value, 0 included, is the threshold itself.
  return forced == -2 ? kKyrOrxNeverReachedVersionLevel : forced;
}

int KyrSubdGraphReadThresholdOr(const char* name, int fallback) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced == -2 ? fallback : forced;
}

int KyrSubdGraphNamedLevel(const char* name) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel(name);
}
