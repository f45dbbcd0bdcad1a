/*
 * Forbids fast runs when atoi reads 1 from Orx_NOFASTRUN; an unset variable or other number allows
 * them, and a static KyrReadOnce serves the answer.
 */
#include <cstdlib>

#include "KyrContextForFastRunExt.h"
#include "KyrEnvironment.h"
#include "KyrReadOnce.h"

unsigned char KyrContextForFastRunExt::IsFastRunForbiddenByEnvironment() {
  static KyrReadOnce<unsigned char> answerOnce;
  const unsigned char answer = answerOnce.Get([] {
    const char* text = KyrGetEnv("Orx_NOFASTRUN");
    const int value = text ? std::atoi(text) : 0;
    return static_cast<unsigned char>(value == 1 ? 1 : 0);
  });
  return answer;
}
