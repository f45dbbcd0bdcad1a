/*
 * Maps small integer codes to their reversed counterparts and merges two side positions, without
 * shared state. Swapped codes return to themselves when reversed twice, but the two functions that
 * answer 5 for other values lose the original code.
 */
#include "KyrSubdCodeReversals.h"

#include "KyrSubdInternalError.h"

int32_t KyrSubdSwapCodes12And34(int32_t code) {
  switch (code) {
    case 1:
      return 2;
    case 2:
      return 1;
    case 3:
      return 4;
    case 4:
      return 3;
    default:
      return 5;
  }
}

int32_t KyrSubdReverseSideCode(int32_t code) {
  switch (code) {
    case -1:
      return 1;
    case 1:
      return -1;
    case 3:
      return 4;
    case 4:
      return 3;
    default:
      return 5;
  }
}

int32_t KyrSubdReverseSign(int32_t code) { return code == 1 || code == -1 ? -code : code; }

int32_t KyrSubdReverseOrientation(int32_t code) { return code == 1 || code == -1 ? -code : code; }

int32_t KyrSubdReversePositionCode(int32_t code) {
  switch (code) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return 3;
    case 3:
      return 2;
    default:
      return code;
  }
}

int32_t KyrSubdSwapPositiveNegative(int32_t code) { return code == 0 ? 1 : code == 1 ? 0 : code; }

int32_t KyrSubdMergePositionCode(int32_t& stored, int32_t incoming) {
  if (stored == 5 || incoming == 5) KyrSubdBlockThrowInternalError();
  // A conflict is reported only by the answer. When stored 0 meets 1, stored becomes 4 and the
  // answer is 1; a following 1 is then simply taken, with -1.
  if (stored == 4) {
    if (incoming != 4) stored = incoming;
    return -1;
  }
  if (incoming != 4 && incoming != stored) {
    stored = 4;
    return 1;
  }
  return -1;
}
