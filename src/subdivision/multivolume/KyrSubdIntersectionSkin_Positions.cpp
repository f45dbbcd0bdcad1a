// The positioning of a skin against the other operand, its isolation and its boundaries.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"

void KyrSubdIntersectionSkin::Isolate() { KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::Isolate"); }

KyrSubdBoolean KyrSubdIntersectionSkin::IsolateCleaner() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::IsolateCleaner");
}

void KyrSubdIntersectionSkin::GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean,
                                            KyrSubdArrayBoolean*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::GetBoundaries");
}
