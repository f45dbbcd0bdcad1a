// The name of the trace file of points on edge curves.

#include "KyrGetVq_POECTraceFileName.h"

#include <fstream>
#include <string>

#include "KyrEnvironment.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrReadOnce.h"

namespace {
constexpr const char* kSwitchName = "KyrVq_POEC";
// The stem used when the process runs under no test scenario that gives an output.
constexpr const char* kNoOutputFolder = "NEXT.";

// The trace file's name, or empty when the trace is off; the file is created or emptied once.
std::string DecideTraceFileName() {
  if (!KyrOrxDebugAvailable() || !KyrMathDebug::_stringGetEnv(kSwitchName)) return {};
  // The file goes where the test scenario's outputs go, named after the switch.
  const char* output = KyrOrxIsUnderNox::GetOutput();
  std::string name = std::string(output ? output : kNoOutputFolder) + kSwitchName;
  std::ofstream file(name, std::ios::out | std::ios::trunc);
  file.close();
  return name;
}
}  // namespace

const char* KyrGetVq_POECTraceFileName() {
  static KyrReadOnce<std::string> nameOnce;
  const std::string& name = nameOnce.Get([&] { return DecideTraceFileName(); });
  return name.empty() ? nullptr : name.c_str();
}
