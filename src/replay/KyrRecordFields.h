#pragma once

#include <cstdint>
#include <string>

#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxStream.h"
#include "KyrTopObjInternalError.h"

class KyrGeoFactory;

// Helpers of the operator records for what the labelled stream has no primitive of its own:
// texts, and counts read from a record that must be checked against the bytes left.

/// Writes `text` under `label` as a long (its length) followed by one unsigned char per byte.
void KyrWriteRecordText(KyrOrxStream& stream, const std::string& text, const char* label);
/// Reads a text written by KyrWriteRecordText. A length that is negative or larger than the
/// bytes left can hold raises KyrOrxStreamError 5 (count out of range) before anything is made.
std::string KyrReadRecordText(KyrOrxStream& stream, const char* label);
/// Raises KyrOrxStreamError 5 (count out of range, naming `label`) when `count` is negative or
/// when `count` items of at least `minimumBytes` bytes each cannot fit in the bytes left to read
/// in the innermost frame of `stream`.
void KyrCheckRecordCount(const KyrOrxStream& stream, int64_t count, uint32_t minimumBytes,
                         const char* label);
/// Reads, inside a factory block of `factory`, one list of linked objects under `label` into
/// `objects`, and checks that it holds `expected` objects (KyrOrxStreamError 5, count out of
/// range, naming `label`, otherwise). The factory block is closed on every path, also when the
/// read raises.
void KyrReadLinkedObjectsInFactory(KyrOrxStream& stream, KyrGeoFactory* factory,
                                   KyrListPtrKyrIOrxObject& objects, const char* label,
                                   int64_t expected);

/// Runs `read` inside the header block that `mark` opened and closes the block on every path:
/// when `read` raises, the block is closed (an error of the close itself is dropped) and the
/// error of `read` goes on.
template <class Read>
void KyrReadInRecordHeader(KyrOrxStream& stream, const KyrStreamHeaderMark& mark, Read read) {
  try {
    read();
  } catch (...) {
    try {
      stream.CloseReadStreamHeader(mark);
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  stream.CloseReadStreamHeader(mark);
}
