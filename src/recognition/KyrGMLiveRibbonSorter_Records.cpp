// KyrGMLiveRibbonSorter: deletion of the result records the sorter owns.
//
// The fillet bone, fillet joint and chamfer bone records belong to the fillet and the chamfer
// recognition; until their classes are written no step can make one, so a list that holds one
// meets the marker of the record's destructor.

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

void KyrGMLiveRibbonSorter::DeleteBones(KyrListPtrKyrFilletBoneData& bones) {
  bones.RemoveNulls();
  if (bones.Size() > 0) KYR_NOT_YET_BUILT("KyrFilletBoneData::~KyrFilletBoneData");
}

void KyrGMLiveRibbonSorter::DeleteJoints(KyrListPtrKyrFilletJointData& joints) {
  joints.RemoveNulls();
  if (joints.Size() > 0) KYR_NOT_YET_BUILT("KyrFilletJointData::~KyrFilletJointData");
}

void KyrGMLiveRibbonSorter::DeleteChamferBones(KyrListPtrKyrChamferBoneData& bones) {
  bones.RemoveNulls();
  if (bones.Size() > 0) KYR_NOT_YET_BUILT("KyrChamferBoneData::~KyrChamferBoneData");
}
