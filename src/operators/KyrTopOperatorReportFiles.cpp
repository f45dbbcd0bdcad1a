// Report files of the operator checks.

#include "KyrTopOperatorReportFiles.h"

#include <cstdio>

#include "KyrCellTrackingData_ReportDirectory.h"

// The operator checks write into the same directory as the tracking checks.
std::string KyrTopOperatorReportFiles::PathOf(const char* fileName) {
  return KyrCellTrackingDataReports::PathOf(fileName);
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
