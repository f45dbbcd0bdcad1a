// The model's internal-error exit.

#include "KyrVqThrowModelError.h"

#include "KyrError.h"
#include "KyrTopObjInternalError.h"

// The platform throws errors by value, so the error is built in place and thrown with the fixed
// source position of the exit; there is no allocation that could fail on the way.
void KyrVqThrowModelError(uint32_t code) {
  ::KyrThrow(KyrTopObjInternalError(static_cast<int>(code)), kKyrVqModelErrorSource, 0);
}

void KyrVqThrowModelError(int code, const char* file, int line) {
  ::KyrThrow(KyrTopObjInternalError(code), file, line);
}
