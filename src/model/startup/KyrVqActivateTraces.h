#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KyrOrxContainer;
class KyrOrxObjectHashTable;
class KyrVqBody;
class KyrVqTopology;

/// Breakpoint hook called after a body computed its own inverse cache, with the body's count of
/// topologies that have upward links; it does nothing.
extern "C" void kyrvqactivate(int nbTopologiesWithLinks);

/// Activation traces and statistics: a process-wide collector that counts how often bodies are
/// activated (their inverse links computed), how many topologies they hold, which callers take
/// the slow path of a containment test, and how frozen bodies share topology with the bodies
/// they were made from. It keeps comma-separated text in memory and writes it as CSV files when
/// the process ends.
///
/// It is switched on by the environment switches "KyrOrxActivateTraces" (statistics, per
/// activation dump and slow-path file), "KyrOrxActivateStatistics" (statistics) and
/// "KyrOrxActivateFullTraces" (statistics, inverse-cache and deactivation traces), read on the
/// first use in the process. "KyrOrxActivateFollowTag" gives the tag of a body whose topologies
/// are followed through deactivations. The files are written only into the directory named by
/// "KyrOrxActivateDirectory" (which must exist); without it nothing is written.
class KyrVqActivateTraces {
 public:
  static void Activate(KyrVqBody* body);
  static void FullSteps_CreateBody(int kind, KyrVqBody* body, const char* name, int number);
  static void FullSteps_EnsureInverseCache(KyrVqBody* body, const char* callerName,
                                           KyrVqTopology* origin);
  static void FullSteps_Freeze(KyrVqBody* body);
  static void DeactivationObserver(KyrVqBody* oldBody, KyrVqBody* newBody,
                                   KyrVqTopology* topology);
  static void DeactivationSummary(KyrVqBody* body);
  static void Slow(KyrVqBody* body, KyrVqTopology* owner, KyrVqTopology* inside,
                   const char* context);
  static void IsRunningTessOperator(KyrVqBody* body);
  /// Whether the traces or the statistics switch is on: the bodies then carry debug names and
  /// call the traces.
  static bool IsSwitchedOn();
  /// The activation ratio of the bodies seen (sum of topologies times activations over the sum
  /// of topologies); 1.0 without any.
  static double GetRatioActivate();
  static int Dump();
  static int Clean();
  static int AtExit();

  /// Test hooks: the switch values used instead of the environment, the follow tag (-1: none)
  /// and the output directory (empty: none). The collector is emptied and every per-process
  /// memory (base path, file counters) forgotten, as in a new process.
  static void SetSwitchesForTest(bool traces, bool statistics, bool fullTraces, int followTag,
                                 const std::string& directory);
  /// Back to the environment switches, read again at the next use; the collector is emptied.
  static void ForgetSwitchesForTest();
  /// Text collected so far (tests): 0 steps, 1 dump, 2 slow, 3 inverse cache.
  static const std::string& BufferForTest(int which);
  /// The counts of the followed topologies that lost their context (reset) or moved (modified).
  static void FollowCountsForTest(int& reset, int& modified);

  struct Record;
  struct State;

 private:
  static void DeactivationStart(KyrVqBody* body);
  static void DeactivationStop(KyrVqBody* body);
};
