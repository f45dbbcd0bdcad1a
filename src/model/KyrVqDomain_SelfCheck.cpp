// The self-check members of the domain that the model's checker runs; not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqDomain.h"

void KyrVqDomain::SubdCheck() { KYR_NOT_YET_BUILT("KyrVqDomain::SubdCheck"); }
