// Model queries the entry of a boolean calls that other steps build.

#include "KyrNotYetBuilt.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

unsigned char KyrVqVertex::IsLyingOn(KyrTopology*, KyrListPtrKyrCell*, KyrListPtrKyrGeometry*) {
  KYR_NOT_YET_BUILT("KyrVqVertex::IsLyingOn");
}

KyrSubdBoolean KyrVqWire::HaveLyingEdges(KyrBody*) {
  KYR_NOT_YET_BUILT("KyrVqWire::HaveLyingEdges");
}
