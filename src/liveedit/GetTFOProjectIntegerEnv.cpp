/*
 * Reads an integer setting from the environment: set but non-numeric text gives 0.
 */
#include "GetTFOProjectIntegerEnv.h"

#include <cstdlib>

#include "KyrEnvironment.h"

int GetTFOProjectIntegerEnv(int defaultValue, const char* name) {
  const char* value = KyrGetEnv(name);
  return value ? std::atoi(value) : defaultValue;
}
