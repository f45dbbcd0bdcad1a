/*
 * Adds one comma-separated row to a log file, which is opened and closed within the call, so no
 * state is kept between calls. Tracing is optional: a missing log directory or a file that cannot
 * be opened ends the call without a report.
 */
#include "KyrVqFaceTrace.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrVqName.h"

namespace {
/// The name of `object` in naming mode 14.
std::string NameOf(const KyrOrxObject* object) {
  KyrOrxOutput text;
  KyrVqName(text, object, 14);
  return text.GetText();
}
}  // namespace

void KyrVqAppendFaceTrace(const char* fileName, const KyrOrxObject* face,
                          const KyrOrxObject* surface) {
  const char* logDirectory = KyrOrxIsUnderNox::GetKyrMathNoxLOG();
  if (!logDirectory || !fileName) return;
  const std::filesystem::path directory = std::filesystem::path(logDirectory) / "Model";
  std::error_code error;
  // The overloads taking an error code report file system failures through it instead of throwing.
  if (!std::filesystem::is_directory(directory, error)) {
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory, error)) return;
  }
  const std::filesystem::path file = directory / (std::string(fileName) + ".csv");
  // Has to be read before fopen, since mode "a" creates the file and the header would then never
  // be written.
  const bool existed = std::filesystem::exists(file, error);
  std::FILE* stream = std::fopen(file.c_str(), "a");
  if (!stream) return;
  std::string row;
  if (!existed) row += " Framework, NoxName,  Scenario, Face, Surface . \n";
  const char* framework = KyrOrxIsUnderNox::GetFwName();
  const char* test = KyrOrxIsUnderNox::GetNoxName();
  const char* scenario = KyrOrxIsUnderNox::GetScenarioName();
  // A null name becomes an empty field, which keeps the columns aligned: without a scenario the
  // row reads "framework,test,,face,surface,".
  row += framework ? framework : "";
  row += ",";
  row += test ? test : "";
  row += ",";
  if (scenario && *scenario) row += scenario;
  row += ",";
  row += NameOf(face) + "," + NameOf(surface) + ",\n";
  std::fputs(row.c_str(), stream);
  std::fclose(stream);
}
