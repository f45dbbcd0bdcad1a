/*
 * Answers whether the current software level has reached the threshold of one named setting, where
 * a forced level takes precedence over the one looked up by name.
 */
#include "KyrSubdAuthorizeFullVerticesInVolInModel.h"

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"

namespace {

constexpr const char* kSettingName = "Authorize_FullVerticesInVol_InModel";

int ReadThreshold() {
  const int forced = Get_BOO_Versionning_OrxLevel(kSettingName);
  // -2 stands for "nothing forced"; any other value, negative ones included, is taken as the
  // threshold.
  if (forced != -2) return forced;
  int level = kKyrOrxNeverReachedVersionLevel;
  KyrOrxFindVersionLevel(kSettingName, level);
  return level;
}

}  // namespace

bool KyrSubdAuthorizeFullVerticesInVolInModel() {
  // The holder is static and so outlives the call, while the current level is read afresh at each
  // call.
  static KyrReadOnce<int> thresholdOnce;
  const int threshold = thresholdOnce.Get([&] { return ReadThreshold(); });
  return KyrSoftwareConfiguration::GetCurrentLevel() >= threshold;
}
