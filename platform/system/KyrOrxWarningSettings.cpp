/*
 * Answers two process-wide settings, each from its forced value when one is set, otherwise from an
 * environment variable read at the first unforced query and kept.
 */
#include "KyrOrxWarningSettings.h"

#include <cstdlib>
#include <cstring>

#include "KyrEnvironment.h"
#include "KyrReadOnce.h"

namespace {

// Distinct from -1, which is itself a value that can be forced and means that no mode applies.
constexpr int kFromEnvironment = -2;
int forcedWarningMode = kFromEnvironment;
int forcedInternalDS = -1;

int WarningModeFromEnvironment() {
  static KyrReadOnce<int> modeOnce;
  const int mode = modeOnce.Get([] {
    const char* text = KyrGetEnv("KyrOrx_Warning_ForceMode");
    if (!text) return -1;
    const int value = std::atoi(text);
    // atoi gives 0 for text that does not start with a number, so that ends as -1 too; "702x"
    // still gives 702.
    return (value == 701 || value == 702 || value == 703) ? value : -1;
  });
  return mode;
}

bool InternalDSFromEnvironment() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([] {
    const char* text = KyrGetEnv("KyrOrxInternalDS");
    return text != nullptr && std::strcmp(text, "0") != 0;
  });
  return on;
}

}  // namespace

int GetKyrOrxWarningForceMode(int noneValue) {
  const int mode =
      forcedWarningMode != kFromEnvironment ? forcedWarningMode : WarningModeFromEnvironment();
  return mode == -1 ? noneValue : mode;
}

bool IsOrxInternalDS_Activated() {
  // Only 1 answers true here; a negative value falls through to the environment.
  if (forcedInternalDS >= 0) return forcedInternalDS == 1;
  return InternalDSFromEnvironment();
}

void KyrOrxWarningSettingsHooks::ForceWarningMode(int mode) { forcedWarningMode = mode; }

void KyrOrxWarningSettingsHooks::ForceInternalDS(int answer) { forcedInternalDS = answer; }
