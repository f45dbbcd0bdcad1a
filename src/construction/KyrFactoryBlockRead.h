#pragma once

// The reading of objects inside a factory block, closed on every path, shared by the records of
// this folder: the create-domains record and its reference output
// (KyrVqTopToolsCreateDomains_Record.cpp, KyrVqTopToolsCreateDomains_Reference.cpp), the
// canonic-edge extension's record (KyrEdgeToCanonicExt_Record.cpp), the common-edges service
// (KyrExtTopCommonEdgesManager.cpp) and the generic service manager
// (KyrExtTopGenericServiceManager.cpp, KyrExtTopGenericServiceManager_Output.cpp).

#include "KyrError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrTopObjInternalError.h"

class KyrGeoFactory;

namespace KyrFactoryBlockRead {

/// Which errors in closing the factory block after a failed read are dropped (an owed member's
/// never is): the system's errors only, any other exception going on, or every exception.
enum class CloseErrorsDropped { kSystemErrors, kAnyError };

/// Closes the factory block of `impl` after a read that failed: an error in closing the block is
/// dropped as `dropped` says, unless it is an owed member's.
inline void CloseAfterFailedRead(KyrOrxStreamImpl* impl, CloseErrorsDropped dropped) {
  try {
    impl->CloseFactoryForRead();
  } catch (const KyrError&) {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
  } catch (...) {
    if (dropped == CloseErrorsDropped::kSystemErrors) throw;
  }
}

/// Runs `read` with the objects `impl` reads going into `factory`: the factory block is opened
/// before and closed after, also when `read` throws (CloseAfterFailedRead with `dropped`); what
/// `read` threw then goes on.
template <class Read>
void InFactoryBlock(KyrOrxStreamImpl* impl, KyrGeoFactory* factory, Read&& read,
                    CloseErrorsDropped dropped = CloseErrorsDropped::kSystemErrors) {
  impl->OpenFactoryForRead(factory, 1);
  try {
    read();
  } catch (...) {
    CloseAfterFailedRead(impl, dropped);
    throw;
  }
  impl->CloseFactoryForRead();
}

}  // namespace KyrFactoryBlockRead
