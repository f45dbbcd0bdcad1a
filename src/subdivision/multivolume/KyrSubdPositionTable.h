#pragma once

#include <cstdint>

#include "KyrSubdTypes.h"

/// The engine's table of combined positions: turns the relative-side codes of the two sides of
/// an intersection curve into a position of the engine. Rows and columns are indexed by the
/// relative-side code (0 POSITIVE, 1 NEGATIVE, 2 SAME_DIRECTION, 3 OPPOSITE_DIRECTION,
/// 4 UNKNOWN); the entries are KyrSubdPosition values (1 IN, -1 OUT, 2 UNKNOWN). The table is
/// fixed by the constructor and never changes; the session keeps one per process
/// (KyrSubdSession::GetPositionTable).
class KyrSubdPositionTable {
 public:
  /// Number of rows and of columns.
  static constexpr int kSize = 5;

  /// The table with its fixed values.
  KyrSubdPositionTable();
  /// Deleted by the session's final clean-up.
  virtual ~KyrSubdPositionTable();

  /// The entry at `row`, `column` (relative-side codes 0 to 4). An index outside 0 to 4 (the
  /// UNSET code 5 among them) raises the engine internal error 0x2000d.
  int GetRawPosition(int row, int column) const;
  /// The position of `a` against `b` seen from the other side: the entry at row `b`, column `a`,
  /// reversed (1 and -1 exchanged, 2 kept). Indices as GetRawPosition.
  KyrSubdPosition GetPosition(int a, int b) const;

 private:
  int32_t table_[kSize * kSize];
};
