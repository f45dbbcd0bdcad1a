// KyrGMLiveRibbonSorter: sphere treatment and joint faces on bone supports

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

void KyrGMLiveRibbonSorter::TreatSpheres() {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::TreatSpheres");
}

void KyrGMLiveRibbonSorter::TreatSpheresAdvanced() {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::TreatSpheresAdvanced");
}

void KyrGMLiveRibbonSorter::RemoveJointFacesFromBoneSupports() {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::RemoveJointFacesFromBoneSupports");
}
