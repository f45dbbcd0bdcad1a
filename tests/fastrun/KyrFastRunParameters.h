#pragma once

#include <cstdint>

#include "KyrOrxStream.h"
#include "KyrStreamTool.h"

/// Options of an imaginary operator, written into a parameter buffer the way an operator's
/// fast-run context writes its own: one field per option, in a fixed order.
///
/// Offsets in the buffer (the parameter block's header takes the first 32 bytes): mode at 32
/// (kind) and 33-34 (value), count at 35 and 36-39, tolerance at 40 and 41-48, flag at 49 and 50.
struct KyrFastRunTestOptions {
  short mode = 3;
  int32_t count = 100;
  double tolerance = 1e-3;
  unsigned char flag = 1;
};

inline constexpr uint64_t kKyrFastRunTestBlockLength = 51;

/// Writes the options of `data` (a KyrFastRunTestOptions) into `stream`.
inline void KyrFastRunTestWriteOptions(KyrOrxStream& stream, void* data) {
  const auto& options = *static_cast<const KyrFastRunTestOptions*>(data);
  stream.WriteShort(options.mode, "");
  stream.WriteLong(options.count, "");
  stream.WriteDouble(options.tolerance, "");
  stream.WriteUChar(options.flag, "");
}

/// Reads options written by KyrFastRunTestWriteOptions into `data`.
inline void KyrFastRunTestReadOptions(KyrOrxStream& stream, void* data) {
  auto& options = *static_cast<KyrFastRunTestOptions*>(data);
  stream.ReadShort(options.mode, "");
  stream.ReadLong(options.count, "");
  stream.ReadDouble(options.tolerance, "");
  stream.ReadUChar(options.flag, "");
}

/// Gives `tool` a fresh in-memory buffer holding the parameter block of `options`.
inline void KyrFastRunTestFill(KyrStreamTool& tool, KyrFastRunTestOptions options) {
  tool.CreateBufferForWriteAndRead(512);
  tool.FillBuffer(&KyrFastRunTestWriteOptions, &options);
}
