// The faces that a remove-feature operation takes from a ribbon declarative manifold. The bone
// and joint rules rank the bones at the joint and read the free borders of the caller's faces,
// which are not in this layer yet: those members are owed; the joint-face rule is built.

#include "KyrGMLiveFilletUtilities.h"
#include "KyrNotYetBuilt.h"
#include "live/KyrDeclarativeManifold.h"

long KyrGMLiveFilletUtilities::ShouldRemoveSelectedJointFace(
    KyrLiveBody* liveBody, KyrDeclarativeManifold* manifold) const {
  KyrJointFillet* joint = manifold ? manifold->GetAsJointFillet() : nullptr;
  if (!joint) return 1;
  // A failed convexity test (0x80004005) keeps the face like a shared convexity does.
  if (ConnectedBonesHaveSameConvexity(liveBody, joint) != 1) return 1;
  return JointHasTritangentFilletConnected(liveBody, joint) == 0 ? 0 : 1;
}

long KyrGMLiveFilletUtilities::GetElementsToRemoveInJointFillet(
    KyrSoftwareConfiguration*, KyrGeoFactory*, KyrLiveBody*, KyrDeclarativeManifold*,
    const KyrListPtrKyrDeclarativeManifold&, const KyrListPtrKyrFace&, KyrListPtrKyrFace&,
    KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::GetElementsToRemoveInJointFillet");
}

long KyrGMLiveFilletUtilities::GetElementsToRemoveInRibbonDM(
    KyrSoftwareConfiguration*, KyrGeoFactory*, KyrLiveBody*, KyrDeclarativeManifold*,
    const KyrListPtrKyrDeclarativeManifold&, const KyrListPtrKyrFace&, KyrListPtrKyrFace&,
    KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::GetElementsToRemoveInRibbonDM");
}
