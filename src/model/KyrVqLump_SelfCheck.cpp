// The self-check members of the lump that the model's checker runs; not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqLump.h"

int KyrVqLump::CheckUp(KyrVq_CHECKUP&) { KYR_NOT_YET_BUILT("KyrVqLump::CheckUp"); }

void KyrVqLump::Inventory(int, const char*) { KYR_NOT_YET_BUILT("KyrVqLump::Inventory"); }
