#pragma once

#include "KyrSubdInternalError.h"

/// Opens a process-wide marking phase (the bars' or the connectors' flag): one already open is
/// the engine internal error.
inline void KyrSubdOpenMarkingPhase(bool& open) {
  if (open) KyrSubdBlockThrowInternalError();
  open = true;
}

/// Closes it: one that is not open is the engine internal error.
inline void KyrSubdCloseMarkingPhase(bool& open) {
  if (!open) KyrSubdBlockThrowInternalError();
  open = false;
}
