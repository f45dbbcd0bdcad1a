/*
 * Builds one CSV line per finding and appends it to a report file with a fixed name under the log
 * directory. Append makes the folder, decides whether the header is due, then writes the text made
 * by Format.
 */
#include "KyrReplayCheckDiffReport.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
// A field without line breaks.
std::string OneLine(const std::string& text) {
  std::string field = text;
  for (char& c : field)
    if (c == '\n' || c == '\r') c = ' ';
  return field;
}
}  // namespace

std::string KyrReplayCheckDiffReport::Format(const Line& line) {
  std::string text = OneLine(line.framework) + "," + OneLine(line.testName) + "," +
                     OneLine(line.scenario) + "," + OneLine(line.executable) + ",";
  for (const std::string& type : line.types) text += OneLine(type) + " ";
  char count[32];
  // With types A and B and 3 differences, the line ends in "A B , 3, " and a line break.
  std::snprintf(count, sizeof count, " %d, ", line.differences);
  text += ",";
  text += count;
  text += "\n";
  return text;
}

std::string KyrReplayCheckDiffReport::PathUnder(const std::string& logDirectory) {
  return (std::filesystem::path(logDirectory) / kFolder / kFileName).string();
}

bool KyrReplayCheckDiffReport::Append(const char* logDirectory, const Line& line) {
  if (!logDirectory || !*logDirectory) return false;
  const std::filesystem::path folder = std::filesystem::path(logDirectory) / kFolder;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    // The folder is tested again after its creation, so a path that is still not a directory ends
    // in false.
    if (error || !std::filesystem::is_directory(folder, error)) return false;
  }
  const std::filesystem::path file = folder / kFileName;
  // Must be asked before fopen: mode "a" creates a missing file, after which it would exist in
  // every case and the header would never be written.
  const bool isNew = !std::filesystem::exists(file, error);
  std::FILE* stream = std::fopen(file.string().c_str(), "a");
  if (!stream) return false;
  if (isNew) std::fputs(kHeader, stream);
  const std::string text = Format(line);
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fclose(stream);
  return true;
}
