// The vertex's checks of the wires that pass through it.

#include "KyrNotYetBuilt.h"
#include "KyrVqVertex.h"

unsigned char KyrVqVertex::CheckWireDecomposition() {
  KYR_NOT_YET_BUILT("KyrVqVertex::CheckWireDecomposition");
}
