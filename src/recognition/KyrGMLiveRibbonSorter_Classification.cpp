// KyrGMLiveRibbonSorter: piece classification

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

// Sorting of fillet pieces into separate lists, and the step from existing bone fillets to bone
// data. The inputs are const references and the results are meant to travel through non-const
// ones, yet each body only gives its name to KYR_NOT_YET_BUILT, so no piece is moved and no bone
// is created here.
void KyrGMLiveRibbonSorter::SplitPiecesByNeighbourRadius(const KyrListPtrKyrDRepSeed& /*working*/,
                                                         const KyrListPtrKyrDRepSeed& /*excluded*/,
                                                         KyrListPtrKyrDRepSeed& /*setAside*/,
                                                         KyrListPtrKyrDRepSeed& /*rest*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SplitPiecesByNeighbourRadius");
}

// Six piece lists of one type follow each other as outputs, so two swapped arguments still
// compile; check their order against the signature at each call.
void KyrGMLiveRibbonSorter::ClassifyPiecesBySupports(
    const KyrListPtrKyrDRepSeed& /*pieces*/, int /*keyA*/, int /*keyB*/, int /*keyC*/,
    const KyrListPtrKyrBoneFillet& /*ignoredBones*/, KyrListPtrKyrDRepSeed& /*freeConstant*/,
    KyrListPtrKyrDRepSeed& /*freeVariable*/, KyrListPtrKyrDRepSeed& /*joined*/,
    KyrListPtrKyrDRepSeed& /*undecided*/, KyrListPtrKyrDRepSeed& /*skeletons*/,
    KyrListPtrKyrDRepSeed& /*chamfers*/, KyrListPtrKyrBoneFillet& /*bonesMet*/,
    KyrListPtrKyrJointFillet& /*jointsMet*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ClassifyPiecesBySupports");
}

void KyrGMLiveRibbonSorter::CreateBoneDataFromBoneFillets(
    const KyrListPtrKyrBoneFillet& /*manifolds*/, KyrListPtrKyrFilletBoneData& /*bones*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::CreateBoneDataFromBoneFillets");
}

// bone is a reference to a pointer, so the caller's own pointer can be replaced. It is not
// assigned here; set it to null beforehand to be able to tell whether a bone came back.
void KyrGMLiveRibbonSorter::CreateBoneDataFromBoneFillet(KyrBoneFillet* /*manifold*/,
                                                         KyrFilletBoneData*& /*bone*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::CreateBoneDataFromBoneFillet");
}
