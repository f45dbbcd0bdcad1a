#include "KyrNotYetBuilt.h"
#include "KyrSubdPath.h"

int KyrSubdPath::SplitSubLoops(KyrSubdArrayPathP&, KyrSubdArrayPathP&) {
  KYR_NOT_YET_BUILT("KyrSubdPath::SplitSubLoops");
}

void KyrSubdPath::MergeHangingCycles(KyrSubdPath*, KyrSubdPath*, KyrSubdArrayPathP&,
                                     KyrSubdArrayConnectorP&) {
  KYR_NOT_YET_BUILT("KyrSubdPath::MergeHangingCycles");
}
