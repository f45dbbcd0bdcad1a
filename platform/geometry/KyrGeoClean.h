#pragma once

#include <vector>

class KyrError;
class KyrIOrxObject;

/// The geometry cleaner: rules that clean the geometry of completed topologies, active at some
/// event types (2: completion). Its bridge lists the rules to run and runs them on a list of
/// objects; errors of a run are answered, not thrown. Inactive at first; this platform holds no
/// rule of its own, and a run only records what it was asked.
class KyrGeoClean {
 public:
  /// Whether the cleaner is active at `eventType`.
  static bool IsActive(int eventType);
  /// Makes the cleaner active (or not) at `eventType` with `rules` (test hook).
  static void SetActive(int eventType, bool on, const std::vector<int>& rules = {});
  /// The rules that the bridge runs.
  static const std::vector<int>& GetRules();
  /// Runs `rule` on `objects` at `eventType`; answers the error of the run (null: none; the
  /// caller flushes and deletes it).
  static KyrError* Run(int rule, const std::vector<KyrIOrxObject*>& objects, int eventType);
  /// Number of rule runs and number of objects handed to the last one (test hooks).
  static int GetRunCount();
  static int GetLastRunObjectCount();
  /// Back to an inactive cleaner without records.
  static void Reset();
};
