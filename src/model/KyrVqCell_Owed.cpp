// Members of the model cell that its callers need and whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

void KyrVqWire::Disconnect() { KYR_NOT_YET_BUILT("KyrVqWire::Disconnect"); }
