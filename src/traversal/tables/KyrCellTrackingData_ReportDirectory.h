#pragma once

#include <string>

/// The directory of the debugging reports of the tracking checks (cell-tracking data, unsmart
/// geometry).
namespace KyrCellTrackingDataReports {
/// The report directory: the value of "Zub_IMAGE_DOS_DIR" followed by "/LOG", else the value of
/// "Zub_Nox_TMP". Empty when debugging is not available, when the directory does not exist (it
/// is never created), or when neither variable is set; in that last case "Error, expects that
/// Zub_Nox_TMP has been valuated to a directory " and a line feed go to the trace output.
std::string Directory();
/// The path of `fileName` in `Directory()`, empty when there is no directory.
std::string PathOf(const char* fileName);
}  // namespace KyrCellTrackingDataReports
