// Members that the export of graph volumes and the volume graph call and that a later step
// builds.

#include "KyrNotYetBuilt.h"
#include "KyrSubdVolume.h"

KyrVqShell* KyrSubdVolume::CreateNewShell() { KYR_NOT_YET_BUILT("KyrSubdVolume::CreateNewShell"); }
KyrSubdVolume* KyrSubdVolume::CreateNewVolume() { KYR_NOT_YET_BUILT("KyrSubdVolume::CreateNewVolume"); }
