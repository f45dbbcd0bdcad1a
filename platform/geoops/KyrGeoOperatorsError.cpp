/*
 * Builds the operators' input error from its number: 3 gives the text GeoOperatorsError_3. A null
 * member adds no parameter.
 */
#include "KyrGeoOperatorsError.h"

#include <string>

KyrGeoOperatorsError::KyrGeoOperatorsError(int number, const char* member)
    : KyrInputError("GeoOperatorsError_" + std::to_string(number), "KyrGeoOperators"),
      number_(number) {
  if (member) AddParameter(member);
}

KYR_DEFINE_ERROR_CLASS(KyrGeoOperatorsError, KyrInputError)
