// The self-check members of the shell that the model's checker runs; not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqShell.h"

int KyrVqShell::CheckUp(KyrVq_CHECKUP&) { KYR_NOT_YET_BUILT("KyrVqShell::CheckUp"); }

void KyrVqShell::Inventory(int, const char*) { KYR_NOT_YET_BUILT("KyrVqShell::Inventory"); }
