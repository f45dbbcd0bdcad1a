#pragma once

#include <cstdint>

class KyrHashTableWithIntAssoc;

/// What a caller knows of how a face piece was cut out, the value that the cutting information
/// of KyrTopJournalTools::ReplaceSubdivideByCreateWithCuttings associates with the piece: the
/// shells of the other operands along which the piece was cut, each with the side number of the
/// piece against it (0 when not known), a flag (0 or 1) and a number. Nothing is owned.
struct KyrTopJournalToolsCuttingInfo {
  /// Shells (their public interfaces) with their side numbers; may be null.
  KyrHashTableWithIntAssoc* shells = nullptr;
  /// The caller's flag of the piece, 0 or 1.
  unsigned char flag = 0;
  /// The caller's number of the piece; only a value of at least 1 is used.
  int32_t number = 0;
};
