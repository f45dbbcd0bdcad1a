#pragma once

#include <string>
#include <vector>

/// The platform's performance measure, as far as the model asks it: whether it is monitored,
/// its option word and named options, measure nodes opened and closed around long operations,
/// counts of object creations, and the home directory of its dumps. Nothing is monitored unless
/// a test or a tool says so (the setters below).
///
/// Option bits: 8 counts object creations, 32 survives box failures, 0x40 suspends the
/// measure.
class KyrYbnMeasure {
 public:
  static constexpr unsigned kObjectCreationOption = 8;
  static constexpr unsigned kBoxFailureOption = 32;
  static constexpr unsigned kSuspendOption = 0x40;
  /// The measure domain of geometry factories.
  static constexpr int kGeoFactoryDomain = 1;

  /// Whether the measure is monitored.
  static bool IsMonitored();
  /// Whether the measure stream is active.
  static bool IsStreamActive();
  /// The option word.
  static unsigned GetOptions();
  /// Whether the named option is set.
  static bool IsOptionSet(const char* name);
  /// Opens the measure node `name` in `domain`, nested in the nodes open so far; CloseNode
  /// closes the last one opened.
  static void OpenNode(const char* name, int domain);
  static void CloseNode();
  /// The names of the nested measures of the monitored measure: the nodes open now, outermost
  /// first (a node opened without name has the empty name).
  static const std::vector<std::string>& GetNestedMeasures();
  /// Counts one creation of an object named `name`.
  static void CountObjectCreation(const char* name);
  /// The home directory of the measure's dumps, empty when none.
  static const std::string& GetHomeDirectory();

  // Test hooks.
  static void SetMonitored(bool on);
  static void SetStreamActive(bool on);
  static void SetOptions(unsigned options);
  static void SetOption(const char* name, bool on);
  static void SetHomeDirectory(const std::string& directory);
  /// Number of nodes opened and closed so far.
  static int GetOpenedNodes();
  static int GetClosedNodes();
  /// Number of creations counted under `name`.
  static int GetObjectCreations(const char* name);
  /// Back to the state of a new process.
  static void Reset();
};
