// Members of the linking of confused skins that the repair of missed confusions calls and that
// another step builds.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"

void KyrSubdIntersectionSkin::LinkConfusedSkins(KyrSubdIntersectionSkin*, KyrSubdEdgeCurve*,
                                                KyrSubdEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::LinkConfusedSkins");
}

KyrSubdBoolean KyrSubdIntersectionSkin::FlattenAgainst(KyrSubdIntersectionSkin*,
                                                        KyrSubdArrayEdgeP&, KyrSubdArrayEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::FlattenAgainst");
}
