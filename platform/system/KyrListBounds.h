#pragma once

#include "KyrOrxFatal.h"

/// The position checks shared by the 1-based lists and raw collections. Each ends the process
/// with the platform's fatal error and its text when the position is out of range.
namespace KyrListBounds {
/// Access, removal and replacement: 1 <= pos <= size.
inline void CheckPosition(int pos, int size) {
  if (pos < 1 || pos > size) KyrOrxFatalError("AssertionFailed:iPos > 0 && iPos <= _Size");
}
/// Insertion: 1 <= pos <= size + 1.
inline void CheckInsertPosition(int pos, int size) {
  if (pos < 1 || pos > size + 1) KyrOrxFatalError("AssertionFailed:iPos >= 1 && iPos <= _Size+1");
}
/// Exchange of two positions, each 1 <= pos <= size.
inline void CheckSwapPositions(int pos1, int pos2, int size) {
  if (pos1 < 1 || pos1 > size || pos2 < 1 || pos2 > size)
    KyrOrxFatalError("AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size");
}
}  // namespace KyrListBounds
