#pragma once

// The reading of objects of a create-domains record inside a factory block, shared by the
// loader of the record and the reading of the reference output
// (KyrVqTopToolsCreateDomains_Record.cpp and KyrVqTopToolsCreateDomains_Reference.cpp).

#include "KyrError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrTopObjInternalError.h"

class KyrGeoFactory;

namespace KyrVqTopToolsCreateDomainsRead {

/// Closes the factory block of `impl` after a read that failed: an error in closing the block is
/// dropped unless it is an owed member's.
inline void CloseAfterFailedRead(KyrOrxStreamImpl* impl) {
  try {
    impl->CloseFactoryForRead();
  } catch (const KyrError&) {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
  }
}

/// Runs `read` with the objects `impl` reads going into `factory`: the factory block is opened
/// before and closed after, also when `read` throws (CloseAfterFailedRead); what `read` threw
/// then goes on.
template <class Read>
void InFactoryBlock(KyrOrxStreamImpl* impl, KyrGeoFactory* factory, Read&& read) {
  impl->OpenFactoryForRead(factory, 1);
  try {
    read();
  } catch (...) {
    CloseAfterFailedRead(impl);
    throw;
  }
  impl->CloseFactoryForRead();
}

}  // namespace KyrVqTopToolsCreateDomainsRead
