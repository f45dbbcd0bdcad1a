// The self-check members of the vertex in face that the model's checker runs; not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqVertexInFace.h"

int KyrVqVertexInFace::CheckUp(KyrVq_CHECKUP&) { KYR_NOT_YET_BUILT("KyrVqVertexInFace::CheckUp"); }

void KyrVqVertexInFace::Inventory(int, const char*) { KYR_NOT_YET_BUILT("KyrVqVertexInFace::Inventory"); }
