// Model queries the entry of a boolean calls that other steps build.

#include "KyrNotYetBuilt.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

KyrSubdBoolean KyrVqWire::HaveLyingEdges(KyrBody*) {
  KYR_NOT_YET_BUILT("KyrVqWire::HaveLyingEdges");
}
