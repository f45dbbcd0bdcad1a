/*
 * Turns a pair of relative-side codes into a position: the constructor copies a constant 5 by 5
 * grid into the object, and both lookups go through one bounds-checked read.
 */
#include "KyrSubdPositionTable.h"

#include "KyrSubdCodeReversals.h"
#include "KyrSubdInternalError.h"

namespace {
// Row-major: row and column are the relative-side codes of the two sides.
constexpr int32_t kPositions[KyrSubdPositionTable::kSize * KyrSubdPositionTable::kSize] = {
    1, 2,  1,  2, 2,  // POSITIVE
    2, -1, -1, 2, 2,  // NEGATIVE
    2, 2,  2,  2, 2,  // SAME_DIRECTION
    1, -1, 2,  2, 2,  // OPPOSITE_DIRECTION
    2, 2,  2,  2, 2,  // UNKNOWN
};
}  // namespace

KyrSubdPositionTable::KyrSubdPositionTable() {
  for (int i = 0; i < kSize * kSize; ++i) table_[i] = kPositions[i];
}

KyrSubdPositionTable::~KyrSubdPositionTable() = default;

int KyrSubdPositionTable::GetRawPosition(int row, int column) const {
  if (row < 0 || row >= kSize || column < 0 || column >= kSize) KyrSubdBlockThrowInternalError();
  return table_[row * kSize + column];
}

// The arguments are swapped and the entry reversed, since the grid is not symmetric: a = 0, b = 3
// reads row 3, column 0, which holds 1, and answers -1, while row 0, column 3 holds 2.
KyrSubdPosition KyrSubdPositionTable::GetPosition(int a, int b) const {
  return static_cast<KyrSubdPosition>(KyrSubdReverseOrientation(GetRawPosition(b, a)));
}
