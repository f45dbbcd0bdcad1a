#pragma once

#include <cstdint>

// The small codes that the intersection edges and vertices store, reversed or merged.

/// 1 -> 2, 2 -> 1, 3 -> 4, 4 -> 3, any other value -> 5.
int32_t KyrSubdSwapCodes12And34(int32_t code);
/// -1 -> 1, 1 -> -1, 3 -> 4, 4 -> 3, any other value -> 5.
int32_t KyrSubdReverseSideCode(int32_t code);
/// -1 -> 1, 1 -> -1, any other value unchanged.
int32_t KyrSubdReverseSign(int32_t code);
/// 1 -> -1, -1 -> 1, any other value unchanged.
int32_t KyrSubdReverseOrientation(int32_t code);
/// A side position seen from the other side: positive and negative swap (0 <-> 1), same and
/// opposite direction swap (2 <-> 3); any other value unchanged. Every reversal of a side
/// position uses this one, so that tangent contacts keep their right sides.
int32_t KyrSubdReversePositionCode(int32_t code);
/// 0 -> 1, 1 -> 0, any other value unchanged.
int32_t KyrSubdSwapPositiveNegative(int32_t code);
/// Merges the side position `incoming` into `stored` (side-position codes 0 to 5). A 5 on either
/// side raises the engine internal error 0x2000d. An unknown stored code (4) takes a known
/// incoming one and the answer is -1; a known stored code becomes 4 when the incoming code is
/// known and differs (the answer is 1, a conflict), else it stays and the answer is -1.
int32_t KyrSubdMergePositionCode(int32_t& stored, int32_t incoming);
