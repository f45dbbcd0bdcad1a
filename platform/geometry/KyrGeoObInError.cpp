/*
 * Derives the message identifier from the case number: 1015 gives GeoObInError_1015, with no
 * parameter when the member is null.
 */
#include "KyrGeoObInError.h"

#include <string>

KyrGeoObInError::KyrGeoObInError(int number, const char* member)
    : KyrInputError("GeoObInError_" + std::to_string(number), "KyrGeometricObjects"),
      number_(number) {
  if (member) AddParameter(member);
}

KYR_DEFINE_ERROR_CLASS(KyrGeoObInError, KyrInputError)
