// The name of the trace file of points on edge curves.

#include "KyrGetVq_POECTraceFileName.h"

#include <fstream>
#include <string>

#include "KyrEnvironment.h"
#include "KyrReadOnce.h"

namespace {
constexpr const char* kSwitchName = "KyrVq_POEC";
// Used when the platform gives no test-scenario output folder.
constexpr const char* kNoOutputFolder = "NEXT.";

// The trace file's name, or empty when the trace is off; the file is created or emptied once.
std::string DecideTraceFileName() {
  if (!KyrOrxDebugAvailable() || !KyrMathDebug::_stringGetEnv(kSwitchName)) return {};
  std::string name = std::string(kNoOutputFolder) + kSwitchName;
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
