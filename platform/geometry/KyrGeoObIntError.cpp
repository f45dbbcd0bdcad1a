/*
 * Hands key and catalogue to the base error, a null one becoming an empty string.
 */
#include "KyrGeoObIntError.h"

KyrGeoObIntError::KyrGeoObIntError(int number, const char* messageId, const char* catalog)
    : KyrInternalError(messageId ? messageId : "", catalog ? catalog : ""), number_(number) {}

KYR_DEFINE_ERROR_CLASS(KyrGeoObIntError, KyrInternalError)
