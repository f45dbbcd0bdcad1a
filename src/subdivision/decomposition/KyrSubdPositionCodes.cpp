/*
 * Stateless conversions, each a single switch or range check; side values and position codes
 * number things differently, so 3 is a side of sign 0 but a code meaning (-1, -1).
 */
#include "KyrSubdPositionCodes.h"

#include "KyrSubdInternalError.h"

namespace {
constexpr unsigned kBadCode = 0x20008;
}  // namespace

void KyrSubdDecodePosition(int32_t code, int32_t& main, int32_t& secondary) {
  secondary = 2;
  switch (code) {
    case 1:
      main = 1;
      return;
    case 2:
      main = -1;
      secondary = 1;
      return;
    case 3:
      main = -1;
      secondary = -1;
      return;
    case 4:
      main = -1;
      secondary = 0;
      return;
    case 5:
      main = 0;
      return;
    case 6:
      main = 2;
      return;
    // Nothing is raised here, so a caller that must notice a bad code has to preset `main`.
    default:
      return;
  }
}

int32_t KyrSubdPositionToSign(int32_t side) {
  switch (side) {
    case 1:
      return 1;
    case -1:
      return -1;
    // 0 cannot map to itself, because sides 3, 4 and 5 already give 0.
    case 0:
      return 2;
    case 3:
    case 4:
    case 5:
      return 0;
    default:
      KyrSubdBlockThrowInternalError(kBadCode);
  }
}

int32_t KyrSubdPositionToIndex(int32_t side) {
  switch (side) {
    case 1:
      return 0;
    case -1:
      return 1;
    // Not interchangeable with KyrSubdCodeToIndex: index 2 is side 3 here, code 3 there.
    case 3:
      return 2;
    case 4:
      return 3;
    case 5:
      return 4;
    case 0:
      return 5;
    default:
      KyrSubdBlockThrowInternalError(kBadCode);
  }
}

int32_t KyrSubdCodeToIndex(int32_t code) {
  if (code < 1 || code > 6) KyrSubdBlockThrowInternalError(kBadCode);
  return code - 1;
}
