/*
 * Keeps the throw out of the header's templates and inline code.
 */
#include "KyrGeoPointSolutions.h"

#include "KyrGeoOperatorsError.h"

void KyrGeoThrowNoCurrentSolution(const char* member) {
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
}
