/*
 * Keeps the active event types, one rule list and the run records in a single process-wide state,
 * built on first use.
 */
#include "KyrGeoClean.h"

#include <set>

namespace {
struct CleanerState {
  std::set<int> activeEvents;
  std::vector<int> rules;
  int runs = 0;
  int lastObjects = 0;
};
CleanerState& State() {
  static CleanerState state;
  return state;
}
}  // namespace

bool KyrGeoClean::IsActive(int eventType) { return State().activeEvents.count(eventType) != 0; }

void KyrGeoClean::SetActive(int eventType, bool on, const std::vector<int>& rules) {
  if (on)
    State().activeEvents.insert(eventType);
  else
    State().activeEvents.erase(eventType);
  // The list is shared by all event types and replaced even when switching off: SetActive(2,
  // false) with the default argument leaves no rules for any other active type.
  State().rules = rules;
}

const std::vector<int>& KyrGeoClean::GetRules() { return State().rules; }

KyrError* KyrGeoClean::Run(int, const std::vector<KyrIOrxObject*>& objects, int) {
  ++State().runs;
  State().lastObjects = static_cast<int>(objects.size());
  return nullptr;
}

int KyrGeoClean::GetRunCount() { return State().runs; }

int KyrGeoClean::GetLastRunObjectCount() { return State().lastObjects; }

void KyrGeoClean::Reset() { State() = CleanerState(); }
