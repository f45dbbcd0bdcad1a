// Shell steps that the multi-volume topology intersection calls and that other steps build.

#include "KyrNotYetBuilt.h"
#include "KyrVqShell.h"

void KyrVqShell::SimplifyIS() { KYR_NOT_YET_BUILT("KyrVqShell::SimplifyIS"); }

