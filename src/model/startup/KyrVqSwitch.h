#pragma once

/// The readers of the library's environment switches, one per reader kind. Each switch is read
/// once, at its first use, into a value of the source file that consults it, which tests can
/// make be read again (KyrReadOnceHooks::ForgetAll):
///   static KyrReadOnce<int> someFlag;
///   const int flag = someFlag.Get([] { return KyrVqSwitch::PlainFlag("SomeSwitch"); });
/// A debug switch is always off (0 or null) in a process where the platform's debugging is not
/// available, whatever the environment holds.
namespace KyrVqSwitch {
/// 1 when the variable is set, else 0.
int PlainFlag(const char* name);
/// The variable's text, kept for the life of the process; null when unset.
const char* PlainText(const char* name);
/// atoi of the variable's text; `unsetValue` when unset (0 for nearly every switch).
int PlainInteger(const char* name, int unsetValue = 0);
/// atoi of the value given by the platform's value reader when it succeeds with a value; else 0.
int ValueInteger(const char* name);
/// 1 when the language run-time's getenv finds the variable, else 0.
int ProcessFlag(const char* name);
/// The face-editing layer's reader: atoi of the value when set, else `defaultValue`.
int IntegerWithDefault(int defaultValue, const char* name);
/// The same, stored as a flag: 1 when the result is not 0.
int FlagWithDefault(int defaultValue, const char* name);
/// The debug integer of the variable when debugging is available, else 0.
int DebugInteger(const char* name);
/// Flag variants of the debug integer: set when it equals 1, when it is not 0, when it is >= 1.
int DebugFlagEqualsOne(const char* name);
int DebugFlagNotZero(const char* name);
int DebugFlagAtLeastOne(const char* name);
/// The debug text of the variable when debugging is available, else null.
const char* DebugText(const char* name);
/// Presence variant: 1 when the debug text is not null.
int DebugTextPresent(const char* name);
}  // namespace KyrVqSwitch
