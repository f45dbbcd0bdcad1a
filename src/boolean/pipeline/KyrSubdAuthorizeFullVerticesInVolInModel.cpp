/*
 * Reads the threshold once but the current software level on every call, so the answer can follow
 * a configuration change.
 */
#include "KyrSubdAuthorizeFullVerticesInVolInModel.h"

#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanLevels.h"

bool KyrSubdAuthorizeFullVerticesInVolInModel() {
  static KyrReadOnce<int> thresholdOnce;
  const int threshold = thresholdOnce.Get(
      [] { return KyrSubdBooleanThresholdLevel("Authorize_FullVerticesInVol_InModel"); });
  return KyrSoftwareConfiguration::GetCurrentLevel() >= threshold;
}
