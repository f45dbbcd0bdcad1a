/*
 * Answers yes/no questions from environment variables, each function keeping its result in its own
 * static holder; four go through DebugSet, while the propagation setting reads its variable
 * directly.
 */
#include "KyrOrxTrackerSwitches.h"

#include <cstdlib>

#include "KyrEnvironment.h"
#include "KyrReadOnce.h"

namespace {
// A debug switch counts as set when debugging is available and the variable has a value.
bool DebugSet(const char* name) {
  // Only a null pointer means unset, so a switch given the value "0" still counts as set.
  return KyrOrxDebugAvailable() && KyrMathDebug::_stringGetEnv(name) != nullptr;
}
}  // namespace

namespace KyrOrxTrackerSwitches {

bool PropagationSettingOn() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    // Unlike the debug switches, the value matters here: "2" and "-1" give true, "0" and
    // non-numeric text such as "on" give false.
    const char* text = KyrGetEnv("KyrTopOrxAttributePropagationPCS");
    return text && std::atoi(text) != 0;
  });
}

bool NoTassJournal() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return DebugSet("KyrOrxCellTrackerNoTassJournal"); });
}

bool DisableUseCompleteJournal() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return DebugSet("KyrOrxCellTrackerDisableUseCompleteJournal"); });
}

bool CheckOutput() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return DebugSet("KyrOrxCellTrackerCheckOutput"); });
}

bool ByPassLivePrism() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return DebugSet("KyrOrxCellTracker_ByPass_LivePrism"); });
}

}  // namespace KyrOrxTrackerSwitches
