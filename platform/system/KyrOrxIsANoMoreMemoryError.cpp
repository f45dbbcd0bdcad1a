/*
 * Recognises the error by its class name, testing for null before the call.
 */
#include "KyrOrxIsANoMoreMemoryError.h"

#include "KyrError.h"

bool KyrOrxIsANoMoreMemoryError(const KyrError* error) {
  return error && error->IsAKindOf("KyrOrxNoMoreMemory");
}
