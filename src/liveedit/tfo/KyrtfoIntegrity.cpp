/*
 * Decides whether a named consistency check runs and writes findings as one line on the trace
 * output. The settings come from the environment into one shared static, which IsIntegrityActive
 * consults and Reload replaces. Without the platform's debugging they keep their defaults, so no
 * check is active. DumpIntegrityError writes whatever the settings say.
 */
#include "KyrtfoIntegrity.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KyrEnvironment.h"
#include "KyrOrxOutput.h"

namespace {

struct Settings {
  bool on = false;
  bool filtered = false;
  std::string filter;
};

Settings Read() {
  Settings settings;
  if (!KyrOrxDebugAvailable()) return settings;
  settings.on = KyrMathDebug::_integerGetEnv("KyrtfoIntegrityChecker") != 0;
  if (const char* filter = KyrMathDebug::_stringGetEnv("KyrtfoIntegritySubChecker")) {
    settings.filtered = true;
    settings.filter = filter;
  }
  return settings;
}

// The static is filled on first use, so a call made during static initialisation already sees
// settings that were read.
Settings& Current() {
  static Settings settings = Read();
  return settings;
}

// Read when the library is loaded.
[[maybe_unused]] const bool sLoaded = (Current(), true);

}  // namespace

bool IsIntegrityActive(const char* checker, const char* /*owner*/) {
  const Settings& settings = Current();
  if (!settings.on) return false;
  if (!settings.filtered) return true;
  return checker && settings.filter == checker;
}

void DumpIntegrityError(const char* checker, const char* owner, const char* message, int kind) {
  const char* format = kind == 1 ? "TFO_INTEGRITY_ERROR - %s - %s : %s"
                                 : "TFO_INTEGRITY_WARNING - %s - %s : %s";
  const char* texts[3] = {owner ? owner : "", checker ? checker : "", message ? message : ""};
  // This first call only measures; the second passes size + 1 because snprintf also writes the
  // terminating null.
  const int size = std::snprintf(nullptr, 0, format, texts[0], texts[1], texts[2]);
  std::string line(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) std::snprintf(&line[0], line.size() + 1, format, texts[0], texts[1], texts[2]);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n";
  out << line.c_str();
  out << "\n";
}

void KyrtfoIntegrityHooks::Reload() { Current() = Read(); }
