#pragma once

// The fields that the records of multi-process messages share beside the typed fields of the
// modeler's stream: texts, raw byte runs (embedded streams), the software configuration and
// object lists, and the error guard that turns a modeler error into a failure status.
//
// Layouts (each written with labels as given by the caller):
//   text, bytes: ULong byte count, then ULongArray of ceil(count / 4) words holding the bytes
//                little-endian (the reader refuses a count larger than what is left to read);
//   configuration: the configuration block of the replay records (StreamConfig);
//   object list:  bytes of a whole object stream saved by KyrIOrxObjectsSave (the objects and
//                 everything they refer to), loaded back by KyrIOrxObjectsLoad into the
//                 reader's factory.

#include <cstdint>
#include <string>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrTopObjInternalError.h"

class KyrGeoFactory;
class KyrOrxStream;
class KyrSoftwareConfiguration;

namespace KyrMProcRecordFields {

/// Begins writing a record (stream at the current level, no option).
void BeginRecord(KyrOrxStream& stream);
/// Ends writing and answers the record's bytes.
std::vector<uint8_t> EndRecord(KyrOrxStream& stream);

void WriteBytes(KyrOrxStream& stream, const std::vector<uint8_t>& bytes, const char* label);
/// Reads a byte run; the stream's error on damage.
std::vector<uint8_t> ReadBytes(KyrOrxStream& stream, const char* label);
void WriteText(KyrOrxStream& stream, const std::string& text, const char* label);
std::string ReadText(KyrOrxStream& stream, const char* label);

void WriteConfig(KyrOrxStream& stream, const KyrSoftwareConfiguration* configuration);
/// The configuration read (one reference for the caller), or null when none was written.
KyrSoftwareConfiguration* ReadConfig(KyrOrxStream& stream);

/// Writes `objects` as one object list; KYR_E_FAIL when they cannot be saved (nothing written).
long WriteObjects(KyrOrxStream& stream, const KyrListPtrKyrIOrxObject& objects);
/// Reads an object list into `factory`, appending the roots to `objects`; KYR_E_FAIL when the
/// list does not load or loads fewer roots than it holds.
long ReadObjects(KyrOrxStream& stream, KyrGeoFactory& factory, KyrListPtrKyrIOrxObject& objects);

}  // namespace KyrMProcRecordFields

/// Runs `work` (answering a status): a modeler error (KyrError) raised there is flushed and
/// gives KYR_E_FAIL; any other error goes on.
template <class Work>
long KyrMProcGuard(Work&& work) {
  try {
    return work();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return KYR_E_FAIL;
  }
}
