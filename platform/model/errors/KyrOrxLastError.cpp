/*
 * Keeps one error per thread for callers that only receive a return code. Setting stores a clone,
 * owned here until it is replaced or reset, beside an uncounted object pointer that the caller
 * must keep valid while it may be read.
 */
#include "KyrOrxLastError.h"

#include <cstdint>
#include <memory>

#include "KyrBaseUnknown.h"
#include "KyrError.h"
#include "KyrTopObjInputError.h"
#include "KyrTopObjInternalError.h"

namespace {
struct LastError {
  std::unique_ptr<KyrError> error;
  KyrBaseUnknown* object = nullptr;
};

LastError& ThreadLastError() {
  thread_local LastError last;
  return last;
}
}  // namespace

int KyrErrorGetReturnCode(const KyrError& error) {
  // A stored code of 0 falls through to the general failure code, so an error never reads as
  // success.
  if (const auto* internal = dynamic_cast<const KyrTopObjInternalError*>(&error))
    if (internal->GetCode() != 0) return internal->GetCode();
  if (const auto* input = dynamic_cast<const KyrTopObjInputError*>(&error))
    if (input->GetCode() != 0) return input->GetCode();
  return static_cast<int>(static_cast<std::uint32_t>(KYR_E_FAIL));
}

void KyrSetLastError(const KyrError& error, KyrBaseUnknown* object) {
  LastError& last = ThreadLastError();
  // The clone is made before the old error is deleted, so passing the thread's own last error
  // works.
  last.error.reset(error.Clone());
  last.object = object;
}

const KyrError* KyrGetLastError() { return ThreadLastError().error.get(); }

KyrBaseUnknown* KyrGetLastErrorObject() { return ThreadLastError().object; }

void KyrResetLastError() {
  LastError& last = ThreadLastError();
  last.error.reset();
  last.object = nullptr;
}
