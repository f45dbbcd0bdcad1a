// The self-check members of the edge domain that the model's checker runs; not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqEdgeDomain.h"

int KyrVqEdgeDomain::CheckUp(KyrVq_CHECKUP&) { KYR_NOT_YET_BUILT("KyrVqEdgeDomain::CheckUp"); }

void KyrVqEdgeDomain::Inventory(int, const char*) { KYR_NOT_YET_BUILT("KyrVqEdgeDomain::Inventory"); }
