// The self-check members of the vertex in volume that the model's checker runs; not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqVertexInVolume.h"

int KyrVqVertexInVolume::CheckUp(KyrVq_CHECKUP&) { KYR_NOT_YET_BUILT("KyrVqVertexInVolume::CheckUp"); }

void KyrVqVertexInVolume::Inventory(int, const char*) { KYR_NOT_YET_BUILT("KyrVqVertexInVolume::Inventory"); }
