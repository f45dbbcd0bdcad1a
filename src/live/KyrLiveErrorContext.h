#pragma once
// The error context of the live-body operations.

#include "KyrError.h"
#include "KyrTopObjInternalError.h"

/// Runs `work` and answers what it answers; an error of the platform error class is flushed
/// and gives `failure`. A not-yet-built error (the "operation not provided" code with the name
/// of the member owed) is never hidden: it goes on. A model error of the same code raised by
/// the operations themselves names no member, and is flushed like any other.
template <class Result, class Work>
Result KyrLiveErrorContext(Result failure, Work&& work) {
  try {
    return work();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error) &&
        !static_cast<const KyrTopObjInternalError&>(error).GetParameters().empty())
      throw;
    error.Flush();
    return failure;
  }
}
