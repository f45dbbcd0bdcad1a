#pragma once
// The guard of the analysis tools around a piece of geometry work.

#include <utility>

#include "KyrError.h"
#include "KyrTopObjInternalError.h"

// Runs `work` and answers what it answers; an error of the geometry is flushed and gives
// `failure`. A not-yet-built error is never hidden: it goes on.
template <class Result, class Work>
Result KyrTopGuardedWork(Result failure, Work&& work) {
  try {
    return work();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return failure;
  }
}
