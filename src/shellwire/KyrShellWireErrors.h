#pragma once

#include "KyrSubdInternalError.h"

namespace KyrShellWireErrors {

/// Throws the engine's internal error for an unset element of an engine array (0x2000d), with
/// the source `file` and `line` of the check that met it.
[[noreturn]] inline void ThrowUnsetElement(const char* file, int line) {
  KyrSubdInternalError error(0x2000d);
  error.SetSource(file, line);
  throw error;
}

}  // namespace KyrShellWireErrors
