/*
 * Accepts any non-null step name as available and appends each added one to failedSteps_.
 */
#include "KyrExtOrxReplay.h"

bool KyrExtOrxReplay::Asynchronous_AvailableStep(const char* step, KyrOrxOutput&) {
  return step != nullptr;
}

int KyrExtOrxReplay::Asynchronous_Add(const char* step, KyrOrxOperator*, KyrOrxOutput&) {
  if (!step) return 0;
  failedSteps_.emplace_back(step);
  return 1;
}
