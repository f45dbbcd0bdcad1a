/*
 * Turns a case number into the message identifier, 3 giving "GeometryCheckError_3", and the tag
 * into a decimal text parameter.
 */
#include "KyrGeometryCheckError.h"

#include <string>

KyrGeometryCheckError::KyrGeometryCheckError(int number, int tag)
    : KyrError("GeometryCheckError_" + std::to_string(number), "KyrGeoOperators"), number_(number) {
  AddParameter(std::to_string(tag));
}

KYR_DEFINE_ERROR_CLASS(KyrGeometryCheckError, KyrError)
