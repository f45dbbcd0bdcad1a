#pragma once

#include <cstdint>

// Conversions between the engine's side values (1, -1, 0, 3, 4, 5), its six-valued position codes
// (1 to 6, a main value with a secondary one, 2 meaning none) and table indices 0 to 5. An
// argument outside its encoding raises the engine internal error 0x20008, except in
// KyrSubdDecodePosition.

/// The main and secondary values of `code`: 1 (1, 2), 2 (-1, 1), 3 (-1, -1), 4 (-1, 0), 5 (0, 2),
/// 6 (2, 2). The secondary value is first set to 2; any other code leaves `main` as it was.
void KyrSubdDecodePosition(int32_t code, int32_t& main, int32_t& secondary);
/// The sign of a side value: 1 -> 1, -1 -> -1, 0 -> 2, 3, 4 and 5 -> 0.
int32_t KyrSubdPositionToSign(int32_t side);
/// The index of a side value: 1 -> 0, -1 -> 1, 3 -> 2, 4 -> 3, 5 -> 4, 0 -> 5.
int32_t KyrSubdPositionToIndex(int32_t side);
/// The index of a position code: 1 -> 0, 2 -> 1, 3 -> 2, 4 -> 3, 5 -> 4, 6 -> 5.
int32_t KyrSubdCodeToIndex(int32_t code);
