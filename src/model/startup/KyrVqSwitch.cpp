/*
 * Turns environment variables into flags, integers or texts, keeping no result here, so each call
 * asks its reader again; the debug variants build on DebugInteger and DebugText, which hold the
 * availability checks.
 */
#include "KyrVqSwitch.h"

#include <cstdlib>

#include "GetTFOProjectIntegerEnv.h"
#include "KyrEnvironment.h"

namespace KyrVqSwitch {
// Presence alone counts: a variable set to "0" still gives 1.
int PlainFlag(const char* name) { return KyrGetEnv(name) ? 1 : 0; }

const char* PlainText(const char* name) { return KyrGetEnv(name); }

int PlainInteger(const char* name, int unsetValue) {
  const char* value = KyrGetEnv(name);
  // Text without a leading number gives 0, not `unsetValue`.
  return value ? std::atoi(value) : unsetValue;
}

int ValueInteger(const char* name) {
  const char* value = nullptr;
  // A return of 0 means success; the null test keeps atoi from a null pointer.
  if (KyrGetEnvValue(name, value) == 0 && value) return std::atoi(value);
  return 0;
}

int ProcessFlag(const char* name) { return std::getenv(name) ? 1 : 0; }

int IntegerWithDefault(int defaultValue, const char* name) {
  return GetTFOProjectIntegerEnv(defaultValue, name);
}

int FlagWithDefault(int defaultValue, const char* name) {
  return GetTFOProjectIntegerEnv(defaultValue, name) != 0 ? 1 : 0;
}

int DebugInteger(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

// The three tests differ: 2 gives 0, 1, 1 and -1 gives 0, 1, 0.
int DebugFlagEqualsOne(const char* name) { return DebugInteger(name) == 1 ? 1 : 0; }
int DebugFlagNotZero(const char* name) { return DebugInteger(name) != 0 ? 1 : 0; }
int DebugFlagAtLeastOne(const char* name) { return DebugInteger(name) >= 1 ? 1 : 0; }

const char* DebugText(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_stringGetEnv(name) : nullptr;
}

int DebugTextPresent(const char* name) { return DebugText(name) ? 1 : 0; }
}  // namespace KyrVqSwitch
