// KyrGMLiveRibbonSorter: bone support faces

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

// Support faces of fillet bones, as three entry points that share a pair of face lists, side1 and
// side2, for their output. Each body only passes its own name to KYR_NOT_YET_BUILT, so the pair is
// neither cleared nor filled here and the int results carry no status computed from the pieces.
int KyrGMLiveRibbonSorter::ComputeBoneSupports(const KyrListPtrKyrDRepSeed& /*pieces*/,
                                               KyrListPtrKyrFace& /*side1*/,
                                               KyrListPtrKyrFace& /*side2*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeBoneSupports");
}

void KyrGMLiveRibbonSorter::SideSupportFaces(const KyrListPtrKyrFace& /*candidates*/,
                                             const KyrListPtrKyrDRepSeed& /*pieces*/,
                                             KyrListPtrKyrFace& /*side1*/,
                                             KyrListPtrKyrFace& /*side2*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SideSupportFaces");
}

// Unlike the pieces, skins is not const, so the signature lets this method alter the caller's
// groups of faces as well as the two sides.
int KyrGMLiveRibbonSorter::AssignSkinsToSides(const KyrListPtrKyrDRepSeed& /*pieces*/,
                                              KyrListPtrListPOfKyrFace& /*skins*/,
                                              KyrListPtrKyrFace& /*side1*/,
                                              KyrListPtrKyrFace& /*side2*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::AssignSkinsToSides");
}
