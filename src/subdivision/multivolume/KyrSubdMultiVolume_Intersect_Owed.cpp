// Members of other classes, and of the multi-volume's other stages, that the topology
// intersection stage calls before their own steps are built.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdSmartManager.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

void KyrVqVertex::SubdCheck() { KYR_NOT_YET_BUILT("KyrVqVertex::SubdCheck"); }
