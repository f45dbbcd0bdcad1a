// The self-check members of the body that the model's checker runs; not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqBody.h"

int KyrVqBody::CheckUp(KyrVq_CHECKUP&) { KYR_NOT_YET_BUILT("KyrVqBody::CheckUp"); }
