/*
 * Reports failures on the trace output and throws one shared error for them, while warnings only
 * write their line.
 */
#include "DiscoErrors.h"

#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrTopOpIntError.h"

namespace {
[[noreturn]] void Throw(const char* file, int line) {
  ::KyrThrow(KyrTopOpIntError(16, "TopOpIntBadGeometry", "KyrTopologicalOperators"), file, line);
}
}  // namespace

void DiscoAssertFailed(const char* file, int line) {
  // Written before the throw, so the line appears even when a caller catches the error.
  KyrOrxOutput::GetOut() << "DiscoAssert, null pointer found" << KyrOrxEndl;
  Throw(file, line);
}

void BadError(const char* message) {
  KyrOrxOutput::GetOut() << "Bad error, message: " << message << KyrOrxEndl;
  Throw(__FILE__, __LINE__);
}

void Stop(const char* message) {
  KyrOrxOutput::GetOut() << "Stop, message: " << message << KyrOrxEndl;
}
