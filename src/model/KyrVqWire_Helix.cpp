// The cuts of a helix wire into edges of at most half a turn. The platform's geometry has no
// helix curve yet, so no wire of this library can be a helix: both cuts are owed.

#include "KyrNotYetBuilt.h"
#include "KyrVqWire.h"

void KyrVqWire::InsertPeriodicCutOnHelix(double) {
  KYR_NOT_YET_BUILT("KyrVqWire::InsertPeriodicCutOnHelix");
}

void KyrVqWire::InsertVariableCutOnHelix() {
  KYR_NOT_YET_BUILT("KyrVqWire::InsertVariableCutOnHelix");
}
