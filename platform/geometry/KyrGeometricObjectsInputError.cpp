/*
 * Forms the message identifier from the case number, 4 giving GeometricObjectsInputError_4, and
 * attaches the refusing member only when one is given.
 */
#include "KyrGeometricObjectsInputError.h"

#include <string>

KyrGeometricObjectsInputError::KyrGeometricObjectsInputError(int number, const char* member)
    : KyrInputError("GeometricObjectsInputError_" + std::to_string(number), "KyrGeometricObjects"),
      number_(number) {
  if (member) AddParameter(member);
}

KYR_DEFINE_ERROR_CLASS(KyrGeometricObjectsInputError, KyrInputError)
