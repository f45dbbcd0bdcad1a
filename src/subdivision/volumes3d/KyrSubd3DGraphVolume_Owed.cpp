// Members that the export of graph volumes calls and that a later step builds.

#include "KyrNotYetBuilt.h"
#include "KyrSubdVolume.h"

KyrVqShell* KyrSubdVolume::CreateNewShell() { KYR_NOT_YET_BUILT("KyrSubdVolume::CreateNewShell"); }
