// KyrGMLiveRibbonSorter: bone merging through joints

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

// Entry points for joining two fillet bones across a joint, each of which only hands its own
// qualified name to KYR_NOT_YET_BUILT. The parameter names are commented out, so no bone, joint or
// face list is read or changed in these bodies, and none of the methods calls another. The bool
// methods hold no return statement, so no answer is worked out here from the arguments.
bool KyrGMLiveRibbonSorter::CreateNewFilletPieces(KyrFilletBoneData* /*first*/,
                                                  KyrFilletBoneData* /*second*/,
                                                  KyrFilletJointData* /*joint*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::CreateNewFilletPieces");
}

// jointFaces is const while the last three lists are plain references, so faces can come back only
// through those three. None is cleared or appended to here, so their contents say nothing about a
// merge.
bool KyrGMLiveRibbonSorter::CanMergeBonesThroughJoint(KyrFilletBoneData* /*first*/,
                                                      KyrFilletBoneData* /*second*/,
                                                      const KyrListPtrKyrFace& /*jointFaces*/,
                                                      KyrListPtrKyrFace& /*merged*/,
                                                      KyrListPtrKyrFace& /*side0*/,
                                                      KyrListPtrKyrFace& /*side1*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::CanMergeBonesThroughJoint");
}

bool KyrGMLiveRibbonSorter::IsBoneSmoothToFaces(KyrFilletBoneData* /*bone*/,
                                                const KyrListPtrKyrFace& /*faces*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::IsBoneSmoothToFaces");
}

bool KyrGMLiveRibbonSorter::IsBoneClosedOnJoint(KyrFilletBoneData* /*bone*/,
                                                const KyrListPtrKyrFace& /*jointFaces*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::IsBoneClosedOnJoint");
}

// Returns void and takes its face lists as const, so a caller gets no verdict on the radii through
// either; by signature only the two bones and the sorter itself are open to change.
void KyrGMLiveRibbonSorter::CheckMergedBoneRadii(KyrFilletBoneData* /*first*/,
                                                 KyrFilletBoneData* /*second*/,
                                                 const KyrListPtrKyrFace& /*jointFaces*/,
                                                 const KyrListPtrKyrFace& /*side0*/,
                                                 const KyrListPtrKyrFace& /*side1*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::CheckMergedBoneRadii");
}
