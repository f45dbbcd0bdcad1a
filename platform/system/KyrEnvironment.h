#pragma once

/// Environment readers of the platform. Switches are read once by their users; these readers
/// only look at the process environment at the moment they are called.

/// The value text of the environment variable `name`, or null when it is not set.
const char* KyrGetEnv(const char* name);

/// Gives the value text of `name` in `value`; answers 0 when the variable is set, -1 otherwise
/// (and then `value` is null).
int KyrGetEnvValue(const char* name, const char*& value);

/// Whether the platform's debugging is available in this process. It is when the environment
/// variable "KyrOrxDebugAvailable" is set to anything but "0" when first asked; tests can force
/// the answer with KyrOrxDebugAvailableHooks.
bool KyrOrxDebugAvailable();

namespace KyrOrxDebugAvailableHooks {
/// Forces the answer of KyrOrxDebugAvailable: 1 available, 0 not, -1 back to the environment.
void Force(int answer);
}  // namespace KyrOrxDebugAvailableHooks

/// The debug readers of the mathematics library.
class KyrMathDebug {
 public:
  /// The integer value of the debug variable `name` (atoi of its text), 0 when unset.
  static int _integerGetEnv(const char* name);
  /// The text of the debug variable `name`, null when unset.
  static const char* _stringGetEnv(const char* name);
};
