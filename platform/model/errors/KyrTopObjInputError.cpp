/*
 * Builds the message identifier from the code; a null source adds no parameter, rather than an
 * empty one.
 */
#include "KyrTopObjInputError.h"

#include "KyrTopObjMessageId.h"

KyrTopObjInputError::KyrTopObjInputError(int code, const char* source)
    : KyrInputError(KyrTopObjMessageId("TopObjInputError", code), "KyrTopologicalObjects"),
      code_(code) {
  if (source) AddParameter(source);
}

KYR_DEFINE_ERROR_CLASS(KyrTopObjInputError, KyrInputError)
