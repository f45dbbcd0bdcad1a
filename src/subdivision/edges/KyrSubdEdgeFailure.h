#pragma once

#include "KyrError.h"

/// Runs `cleanUp`, a step that undoes part of an engine edge operation after it failed. An error
/// that the step raises is dropped, so that the failure being reported (an owed member among
/// them) is the one the caller throws again.
template <class CleanUp>
void KyrSubdEdgeCleanUpAfterFailure(CleanUp&& cleanUp) {
  try {
    cleanUp();
  } catch (KyrError&) {
  }
}
