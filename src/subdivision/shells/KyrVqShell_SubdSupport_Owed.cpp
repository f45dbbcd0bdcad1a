// Shell members that other steps of the shell build; the support steps call them.

#include "KyrNotYetBuilt.h"
#include "KyrVqShell.h"

void KyrVqShell::PropagatePositionVs3DDisconnector(KyrSubdBoolean, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrVqShell::PropagatePositionVs3DDisconnector");
}

void KyrVqShell::RetrieveSkinsToRemoveForUsefulExtrapolation(
    KyrSubdArrayArrayVqEdgePP*, KyrSubdArrayArrayVqEdgePP*, KyrSubdArrayIntersectionSkinP&,
    KyrSubdArrayIntersectionSkinP&, KyrSubdArrayEdgeCurveP&, KyrSubdArrayEdgeCurveP&) {
  KYR_NOT_YET_BUILT("KyrVqShell::RetrieveSkinsToRemoveForUsefulExtrapolation");
}

void KyrVqShell::RemoveIntersectionSkinsAndUpdateMe(KyrSubdArrayIntersectionSkinP&,
                                                    KyrSubdArrayIntersectionSkinP&,
                                                    KyrSubdArrayEdgeCurveP&,
                                                    KyrSubdArrayEdgeCurveP&) {
  KYR_NOT_YET_BUILT("KyrVqShell::RemoveIntersectionSkinsAndUpdateMe");
}
