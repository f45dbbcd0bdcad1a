// The compatible fusion of two occurrences and the sorting of its pieces. The fusion runs on
// the three-dimensional disconnection engine or the occurrences' own disconnection, neither of
// which this library offers for it yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

KyrSubdStatus KyrSubdOccurence::SimplifiedCompatible(KyrSubdOccurence** other,
                                                     KyrSubdArrayOccurenceP* a,
                                                     KyrSubdArrayOccurenceP* b,
                                                     KyrSubdArrayOccurenceP* c, KyrSubdBoolean) {
  if (!other || !a || !b || !c) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdOccurence::SimplifiedCompatible");
}
