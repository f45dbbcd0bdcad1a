// KyrGMLiveRibbonSorter: deletion of the result records the sorter owns.
//
// The sorter owns every fillet bone, fillet joint and chamfer bone record its lists hold; each
// list is emptied after its records are deleted, so a list reset twice deletes nothing twice.

#include "KyrChamferBoneData.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveRibbonSorter.h"

namespace {

template <class Record>
void DeleteRecords(KyrListPtrOf<Record>& records) {
  records.RemoveNulls();
  // A record listed twice is deleted once.
  for (int i = 1; i <= records.Size(); ++i) {
    if (records.Locate(records[i]) == i) delete records[i];
  }
  records.RemoveAll();
}

}  // namespace

void KyrGMLiveRibbonSorter::DeleteBones(KyrListPtrKyrFilletBoneData& bones) {
  DeleteRecords(bones);
}

void KyrGMLiveRibbonSorter::DeleteJoints(KyrListPtrKyrFilletJointData& joints) {
  DeleteRecords(joints);
}

void KyrGMLiveRibbonSorter::DeleteChamferBones(KyrListPtrKyrChamferBoneData& bones) {
  DeleteRecords(bones);
}
