#pragma once

#include <string>
#include <vector>

/// The report of the persistency differences found by the output check of a replay: one CSV
/// line per check that found differences between the outputs saved and loaded back and the
/// originals, in the file "CheckOutput_AsymetricDiff.csv" of the folder
/// "KyrOrxReplay.Asynchronous" under the log directory of the test scenario.
///
/// The file name is fixed: only the log directory comes from the caller, never from a record.
/// The fields are written as given, except that line breaks in them become spaces so that a
/// name cannot add lines to the report.
class KyrReplayCheckDiffReport {
 public:
  /// Name of the folder made under the log directory.
  static constexpr const char* kFolder = "KyrOrxReplay.Asynchronous";
  /// Name of the report file in that folder.
  static constexpr const char* kFileName = "CheckOutput_AsymetricDiff.csv";
  /// First line of a new report.
  static constexpr const char* kHeader =
      " Framework, NoxName,  Scenario, Executable, Types, # Differences,  \n";

  /// One line of the report.
  struct Line {
    std::string framework;
    std::string testName;
    std::string scenario;  // empty when the framework holds no valid scenario
    std::string executable;
    std::vector<std::string> types;  // the names of the entries of the difference dictionary
    int differences = 0;
  };

  /// The text of `line`: framework, test name, scenario, executable, each type followed by a
  /// space, then the number of differences as " %d, ", separated by "," and ended by "\n".
  static std::string Format(const Line& line);
  /// Appends `line` to the report under `logDirectory`, making the folder when missing and
  /// writing the header first into a new file. Answers false (nothing written) for a null or
  /// empty directory, a folder that cannot be made or a file that cannot be opened; write
  /// errors after the opening are not reported.
  static bool Append(const char* logDirectory, const Line& line);
  /// The path of the report under `logDirectory`.
  static std::string PathUnder(const std::string& logDirectory);
};
