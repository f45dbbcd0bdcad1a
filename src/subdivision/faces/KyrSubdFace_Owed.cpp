// Members of the engine face that its callers need and whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdFace.h"

void KyrSubdFace::SetHomogenize() { KYR_NOT_YET_BUILT("KyrSubdFace::SetHomogenize"); }
