/*
 * Picks the folder for debug reports from two environment variables and joins file names to it,
 * answering an empty string instead of failing.
 */
#include "KyrCellTrackingData_ReportDirectory.h"

#include <filesystem>

#include "KyrEnvironment.h"
#include "KyrOrxOutput.h"

std::string KyrCellTrackingDataReports::Directory() {
  if (!KyrOrxDebugAvailable()) return {};
  std::string directory;
  // The first variable wins outright: with "/a" the folder is "/a/LOG", and if that is missing the
  // answer is empty without trying the second variable.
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
  // This overload reports a failed lookup through `error` and answers false instead of throwing.
  if (!std::filesystem::is_directory(directory, error)) return {};
  return directory;
}

std::string KyrCellTrackingDataReports::PathOf(const char* fileName) {
  const std::string directory = Directory();
  return directory.empty() ? std::string() : directory + "/" + fileName;
}
