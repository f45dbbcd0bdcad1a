#pragma once

// What the record tests of the construction and duplication operators share: the loader found
// by name in the replay's table, and the load of a record with a replay attached to the stream
// (the replay makes the factory the record is read into and owns it).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrExtOrxReplay.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrSoftwareConfiguration.h"

namespace KyrConstructionRecords {

/// The loader registered for `identifier` in the library of this library's operators.
inline KyrOrxReplayLoader LoaderOf(const char* identifier) {
  return KyrOrxReplayLoaders::Find("KyrTopologicalObjects", identifier);
}

/// A stream ready to write a record.
inline void Begin(KyrOrxStream& out) {
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
}

/// Loads `bytes` with the loader of `identifier` while `replay` is attached to the stream.
/// Answers the operator (one reference for the caller) or null; errors of the stream go on.
inline KyrOrxOperator* Load(const char* identifier, const std::vector<uint8_t>& bytes,
                            KyrExtOrxReplay& replay) {
  KyrOrxReplayLoader loader = LoaderOf(identifier);
  if (!loader) {
    ADD_FAILURE() << "no loader registered for " << identifier;
    return nullptr;
  }
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  try {
    KyrOrxOperator* op = loader(in);
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    return op;
  } catch (...) {
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    throw;
  }
}

/// Loads `bytes` with the loader of `identifier` for a row of a record table that says whether
/// the load throws a stream error (`throws`) and, if not, whether it gives an operator
/// (`loads`); a load that gives none must have written `refusal` to the error output. Answers
/// true with the operator in `op` when the row goes on to check it; false when the row's outcome
/// is checked here, the operator released and `replay` closed.
inline bool LoadsAsTheRowSays(const char* identifier, const std::vector<uint8_t>& bytes,
                              KyrExtOrxReplay& replay, bool throws, bool loads,
                              const char* refusal, KyrOrxOperator*& op) {
  op = nullptr;
  if (throws) {
    EXPECT_THROW(Load(identifier, bytes, replay), KyrOrxStreamError);
    replay.Close();
    return false;
  }
  op = Load(identifier, bytes, replay);
  if (loads) return true;
  EXPECT_EQ(op, nullptr);
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find(refusal), std::string::npos);
  if (op) op->Release();
  op = nullptr;
  replay.Close();
  return false;
}

/// The tag of an object in its factory (0 for null).
inline int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

}  // namespace KyrConstructionRecords
