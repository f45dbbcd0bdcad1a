#pragma once

// The journal area's runs that turn an error into a failed answer. Private to the journal area.

#include "KyrError.h"
#include "KyrTopObjInternalError.h"

/// Runs `work` and answers whether it ended without an error. An error it raises is flushed and
/// answers false, except a member this model does not provide yet (the "operation not
/// provided" internal error), which is no failure of the run and goes on to the caller.
template <class Work>
bool KyrTopJournalFlushedRun(Work&& work) {
  try {
    work();
    return true;
  } catch (KyrTopObjInternalError& error) {
    if (error.GetCode() == KyrTopObjInternalError::kNotProvided) throw;
    error.Flush();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  return false;
}
