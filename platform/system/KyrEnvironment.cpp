/*
 * Reads environment variables as text, integers or a debug switch. Only the debug switch keeps its
 * environment answer between calls; a forced answer hides it without erasing it.
 */
#include "KyrEnvironment.h"

#include <cstdlib>
#include <cstring>

#include "KyrReadOnce.h"

namespace {
// -1 means not forced, 0 forced off and 1 forced on.
int gForced = -1;
}

const char* KyrGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

int KyrGetEnvValue(const char* name, const char*& value) {
  value = KyrGetEnv(name);
  return value ? 0 : -1;
}

bool KyrOrxDebugAvailable() {
  // Tested before the kept value, so Force works even after the environment has been read.
  if (gForced >= 0) return gForced != 0;
  static KyrReadOnce<bool> fromEnvironmentOnce;
  const bool fromEnvironment = fromEnvironmentOnce.Get([] {
    const char* v = std::getenv("KyrOrxDebugAvailable");
    return v && std::strcmp(v, "0") != 0;
  });
  return fromEnvironment;
}

namespace KyrOrxDebugAvailableHooks {
void Force(int answer) { gForced = answer < 0 ? -1 : (answer ? 1 : 0); }
}  // namespace KyrOrxDebugAvailableHooks

int KyrMathDebug::_integerGetEnv(const char* name) {
  const char* v = KyrGetEnv(name);
  // Text that does not start with a number also gives 0, the same as an unset variable.
  return v ? std::atoi(v) : 0;
}

const char* KyrMathDebug::_stringGetEnv(const char* name) { return KyrGetEnv(name); }
