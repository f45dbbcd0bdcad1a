/*
 * Reports refused settings without clearing the count, so every later call reports again.
 */
#include "KyrToleranceError.h"

#include "KyrOrxnull.h"
#include "KyrTolerance.h"

int KyrToleranceError(const KyrTolerance& tolerance) {
  const int count = tolerance.GetErrorCount();
  if (count > 0) KyrOrxnull(__FILE__, __LINE__);
  return count;
}
