#pragma once

/// The names of the test scenario the process runs under, when it runs under one: the framework
/// name, the test-scenario name and the scenario name. Nothing sets them in this platform but
/// the test hook; without a scenario each answers null.
class KyrOrxIsUnderNox {
 public:
  static const char* GetFwName();
  static const char* GetNoxName();
  static const char* GetScenarioName();
  /// Whether the process runs under a test scenario (a test name is set); when it does, the test
  /// name is copied into `name` (at most `size` bytes with its end, cut when longer).
  static bool IsUnderNox(char* name, int size);
  /// The directory separator of the scenario's paths: "/".
  static const char* DirectorySeparator() { return "/"; }
  /// Sets the three names (null: none) (test hook).
  static void SetNames(const char* fwName, const char* noxName, const char* scenarioName);
  // KyrOrxIsUnderNox_Log.cpp
  /// The log directory of the test scenario, where checks append their reports; null when there
  /// is none (always, but for the test hook).
  static const char* GetKyrMathNoxLOG();
  /// Sets the log directory (null: none) (test hook).
  static void SetKyrMathNoxLOG(const char* directory);
  /// The output of the test scenario: the path stem of the files its debug saves write, to
  /// which each save appends its own suffix; null when there is none (always, but for the test
  /// hook).
  static const char* GetOutput();
  /// Sets the output stem (null: none) (test hook).
  static void SetOutput(const char* stem);
  // KyrOrxIsUnderNox_Values.cpp
  /// The named value `name` of the test scenario (a number kept under a file name such as
  /// "BodiesMappingTolerance.txt"): the entry of the current scenario, or with `allScenarios`
  /// the entry for every scenario. Answers 2 with the number in `value` when the entry is found,
  /// 1 when it is there but cannot be read, 0 when there is none (always, but for the test hook);
  /// `value` is left alone unless the answer is 2.
  static int GetValue(const char* name, bool allScenarios, double& value);
  /// Makes GetValue answer `answer` (with `value` when 2) for `name` and `allScenarios`; an
  /// `answer` of 0 removes the entry, a null `name` removes every entry (test hook).
  static void SetValue(const char* name, bool allScenarios, int answer, double value);
  // KyrOrxIsUnderNox_Scale.cpp
  /// Whether the process runs a scale test (the model scaled to check scale independence): false
  /// but for the test hook.
  static bool IsUnderXScale();
  /// Sets the scale-test mode (test hook).
  static void SetUnderXScale(bool on);
};
