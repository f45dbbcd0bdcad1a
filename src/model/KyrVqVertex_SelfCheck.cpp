// The self-check members of the vertex that the model's checker runs; not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqVertex.h"

int KyrVqVertex::CheckUp(KyrVq_CHECKUP&) { KYR_NOT_YET_BUILT("KyrVqVertex::CheckUp"); }
