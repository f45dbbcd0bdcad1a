// Report files of the operator checks.

#include "KyrTopOperatorReportFiles.h"

#include <cstdio>
#include <filesystem>

#include "KyrEnvironment.h"
#include "KyrOrxOutput.h"

std::string KyrTopOperatorReportFiles::PathOf(const char* fileName) {
  if (!KyrOrxDebugAvailable()) return {};
  std::string directory;
  if (const char* image = KyrGetEnv("Zub_IMAGE_DOS_DIR")) {
    directory = std::string(image) + "/LOG";
  } else if (const char* tmp = KyrGetEnv("Zub_Nox_TMP")) {
    directory = tmp;
  } else {
    KyrOrxOutput::GetOut() << "Error, expects that Zub_Nox_TMP has been valuated to a directory "
                           << "\n";
    return {};
  }
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) return {};
  return directory + "/" + fileName;
}

std::string KyrTopOperatorReportFiles::Field(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void KyrTopOperatorReportFiles::Append(const std::string& path, const std::string& text) {
  if (FILE* file = std::fopen(path.c_str(), "a")) {
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }
}
