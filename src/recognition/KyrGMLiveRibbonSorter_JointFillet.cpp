// KyrGMLiveRibbonSorter: bones of a joint fillet.
//
// The ribbons that the fillet utilities find from the bones connected to an existing joint
// fillet become bones; the faces no such ribbon covers are recognised again as fillet faces and
// built into bones.

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrJointFillet.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "live/KyrDeclarativeManifold.h"

int KyrGMLiveRibbonSorter::CreateBonesOfJointFillet(KyrJointFillet* jointFillet,
                                                    KyrListPtrKyrFilletBoneData& bones,
                                                    bool colour) {
  if (jointFillet == nullptr) return static_cast<int>(0x80004005);
  (void)bones;
  (void)colour;
  // The ribbons of the bones connected to the joint fillet, then the recognition of the faces
  // they leave.
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::ComputeJointRibbonsFromConnectedBones");
}
