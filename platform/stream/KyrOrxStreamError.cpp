/*
 * Turns an error number into its message identifier, 7 giving StreamError_7, and attaches the
 * place.
 */
#include "KyrOrxStreamError.h"

#include <string>

KyrOrxStreamError::KyrOrxStreamError(int number, const char* where)
    : KyrInputError("StreamError_" + std::to_string(number), "KyrOrxStream"), number_(number) {
  if (where) AddParameter(where);
}

KYR_DEFINE_ERROR_CLASS(KyrOrxStreamError, KyrInputError)
