/*
 * Defines the operator identifier string, a static object constructed at load time; the
 * constructor keeps none of its arguments.
 */
#include "KyrExtTopManifolder.h"

#include "KyrNotYetBuilt.h"

const KyrString KyrExtTopManifolder::_OperatorId("KyrTopManifolder");

KyrExtTopManifolder::KyrExtTopManifolder(KyrGeoFactory*, const KyrTopData*, KyrBody*,
                                         KyrTopOperator*) {
  KYR_NOT_YET_BUILT("KyrExtTopManifolder::KyrExtTopManifolder");
}
