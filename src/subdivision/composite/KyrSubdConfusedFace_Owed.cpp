// Members of the confused face that its callers need and whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdConfusedFace.h"

KyrSubdStatus KyrSubdConfusedFace::DisconnectContent(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedFace::DisconnectContent");
}
