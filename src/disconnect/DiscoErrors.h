#pragma once

/// The two failures and the warning of the cell disconnection. The failures write their line on
/// the trace output (the platform's standard output) and throw KyrTopOpIntError number 16,
/// "TopOpIntBadGeometry" of catalogue "KyrTopologicalOperators":
/// - DiscoAssert: a pointer the disconnection needs is null ("DiscoAssert, null pointer found"),
///   thrown with the position of the check;
/// - BadError: an inconsistency ("Bad error, message: <message>"), thrown with the position of
///   BadError itself.
/// Stop writes "Stop, message: <message>" on the trace output and returns.

/// Throws when `pointer` is null; the source position is that of the check.
#define DiscoAssert(pointer)                                 \
  do {                                                       \
    if (!(pointer)) ::DiscoAssertFailed(__FILE__, __LINE__); \
  } while (0)

/// The failure of DiscoAssert at `file`, `line`.
[[noreturn]] void DiscoAssertFailed(const char* file, int line);

/// The failure of an inconsistency described by `message`.
[[noreturn]] void BadError(const char* message);

/// The warning `message`; the work goes on.
void Stop(const char* message);
