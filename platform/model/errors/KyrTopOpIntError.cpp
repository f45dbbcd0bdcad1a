/*
 * Null texts become empty ones before they reach the base error's constructor.
 */
#include "KyrTopOpIntError.h"

KyrTopOpIntError::KyrTopOpIntError(int errorNumber, const char* messageId, const char* catalog)
    : KyrInternalError(messageId ? messageId : "", catalog ? catalog : ""),
      errorNumber_(errorNumber) {}

KYR_DEFINE_ERROR_CLASS(KyrTopOpIntError, KyrInternalError)
