#pragma once

// What the record tests of the construction and duplication operators share: the loader found
// by name in the replay's table, and the load of a record with a replay attached to the stream
// (the replay makes the factory the record is read into and owns it).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrExtOrxReplay.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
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

/// The tag of an object in its factory (0 for null).
inline int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

}  // namespace KyrConstructionRecords
