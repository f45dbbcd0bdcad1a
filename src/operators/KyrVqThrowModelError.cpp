/*
 * Throws a KyrTopObjInternalError carrying the given code, stamped with the caller's file and
 * line.
 */
#include "KyrVqThrowModelError.h"

#include "KyrError.h"
#include "KyrTopObjInternalError.h"

void KyrVqThrowModelError(int code, const char* file, int line) {
  ::KyrThrow(KyrTopObjInternalError(code), file, line);
}
