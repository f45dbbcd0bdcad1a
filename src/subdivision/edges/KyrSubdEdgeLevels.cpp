#include "KyrSubdEdgeLevels.h"

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

int KyrSubdEdgeSessionLevel(const char* name) {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel(name);
}

int KyrSubdEdgeSwitchThreshold(const char* name) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  if (forced != -2) return forced;
  int level = kKyrOrxNeverReachedVersionLevel;
  KyrOrxFindVersionLevel(name, level);
  return level;
}
