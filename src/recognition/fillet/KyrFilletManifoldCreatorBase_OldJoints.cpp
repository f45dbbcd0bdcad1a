// The joint fillets of older levels: one per sorter joint with its bones as contexts, merged
// with the joint fillets that touch it, each typed by the agent's joint typing.

#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005L);
// The surfaces whose faces make the joint's connected set follow tangency only.
constexpr unsigned kTangentJointSurfaceType = 0x06070004u;

// Gives null for a null manifold, for one without an owner and for one owned by something other
// than a joint fillet, so callers use the result as the test.
KyrJointFillet* JointOf(KyrCellManifold* manifold) {
  KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
  return owner ? owner->GetAsJointFillet() : nullptr;
}

bool IsBone(KyrCellManifold* manifold) {
  KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
  return owner != nullptr && owner->GetAsBoneFillet() != nullptr;
}

// Returned by value, so step 3 can extend the list with absorbed manifolds before Init receives
// the union.
KyrListPtrKyrCellManifold CellManifoldsOf(KyrJointFillet* joint) {
  KyrListPtrKyrCellManifold manifolds;
  static_cast<KyrDeclarativeManifold*>(joint)->GetCellManifolds(manifolds);
  return manifolds;
}

KyrListPtrKyrCellManifold PositiveContextsOf(KyrJointFillet* joint) {
  KyrListPtrKyrCellManifold contexts;
  joint->GetBoneContexts(contexts, nullptr);
  return contexts;
}

}  // namespace

// Works in two passes: the first makes one joint fillet per sorter joint and records its
// neighbours, the second merges and types them. A joint that cannot be typed makes the result
// kFail, yet the surviving joints are still appended to created.
long KyrFilletManifoldCreatorBase::OldJointFilletCreation(
    KyrGMLiveRibbonSorter& sorter, KyrListPtrKyrFace& seedFaces,
    KyrListPtrKyrDeclarativeManifold& created) {
  // 1. Context.
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrBody* body = manager ? manager->GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  KyrGeoFactory* factory = manager ? manager->GetFactory() : nullptr;
  if (!live || !configuration || !factory) return kFail;
  const int level = configuration->GetOrxLevel("KyrFilletAdvancedRecognizer_SharpnessTolerance");
  // Below this level the continuity test of step 3 is skipped, so 0.04 serves the face propagation
  // alone.
  const double angle = level >= KyrOrxVersionLevel_FilletRecog_JointMergePropag
                           ? factory->GetTolerance().GetAngleTolerance()
                           : 0.04;

  // 2. One joint fillet per sorter joint with a bone around it, its bones all of side 1.
  KyrListPtrOf<KyrJointFillet> joints;
  // Parallel to joints: entry k - 1 belongs to joints[k]. Joints that go away are therefore set to
  // null in the list, never taken out of it.
  std::vector<KyrListPtrKyrCellManifold> connectedSets;
  long result = 0;
  auto finish = [&]() {
    for (KyrJointFillet* joint : joints)
      if (joint) created.Append(static_cast<KyrDeclarativeManifold*>(joint));
  };
  for (int i = 1; i <= sorter.GetNbJoints(); ++i) {
    KyrListPtrKyrCellManifold jointManifolds, sideOne, sideZero;
    sorter.GetJointCellManifolds(i, jointManifolds, sideOne, sideZero);
    KyrListPtrKyrFace jointFaces;
    KyrGMTessformUtilities::GetFaces(jointManifolds, jointFaces);
    // Works on a copy, so the caller's seeds stay as they are. Outside the level range below, the
    // copy equals the seeds and tangentJoint comes out the same for each joint.
    KyrListPtrKyrFace faces(seedFaces);
    if (level >= KyrOrxVersionLevel_FilletRecog_Perfos1 &&
        level < KyrOrxVersionLevel_FilletRecog_Perfos2) {
      KyrListPtrKyrCellManifold around;
      live->GetConnectedCellManifolds(jointManifolds, around, false, configuration);
      for (KyrCellManifold* manifold : around)
        if (KyrJointFillet* joint = JointOf(manifold)) {
          // GetFaces empties its output, so each neighbour's faces go through a list of their own
          // before being appended.
          KyrListPtrKyrFace own;
          KyrGMTessformUtilities::GetFaces(*static_cast<KyrDeclarativeManifold*>(joint), own);
          faces.Append(own);
        }
      faces.RemoveDuplicates();
    }
    bool tangentJoint = false;
    for (KyrFace* face : faces) {
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      if (surface && surface->IsATypeOf(kTangentJointSurfaceType)) {
        tangentJoint = true;
        break;
      }
    }
    KyrListPtrKyrCellManifold connected;
    if (tangentJoint && level >= KyrOrxVersionLevel_AdvancedRecog_SharpnessTolerance) {
      KyrListPtrKyrCellManifold around;
      live->GetConnectedCellManifolds(jointManifolds, around, false, configuration);
      KyrListPtrKyrFace allowed, selected;
      // The propagation starts from the joint's own faces and receives the surrounding faces as
      // its allowed set. Its status is not used; what counts is the selection, turned back into
      // cell manifolds.
      KyrGMTessformUtilities::GetFaces(around, allowed);
      (void)KyrGMTessformSelectFacesWithAnglePropagationBasic(body, jointFaces, angle, selected,
                                                              configuration, false, &allowed);
      KyrListPtrKyrCell cells;
      for (KyrFace* face : selected) cells.Append(face);
      KyrGMTessformUtilities::GetCellManifolds(cells, live, connected);
      connected.RemoveDuplicates();
    } else {
      live->GetConnectedCellManifolds(jointManifolds, connected, true, configuration);
    }
    // Leaves neighbours only, which serve as bone candidates here and as merge candidates in step
    // 3.
    for (KyrCellManifold* manifold : jointManifolds) connected.RemoveValue(manifold);
    KyrListPtrKyrCellManifold bones;
    for (KyrCellManifold* manifold : connected)
      if (IsBone(manifold) && sideOne.Locate(manifold) != 0) bones.Append(manifold);
    // Skipping before CreateJointFillet leaves nothing to remove and keeps joints and
    // connectedSets aligned.
    if (level >= KyrOrxVersionLevel_GMTessform_NoJointWithoutBone && bones.Size() == 0) continue;
    KyrJointFillet* joint = live->CreateJointFillet();
    // The joints made so far are still handed over, unmerged and untyped.
    if (!joint) {
      finish();
      return kFail;
    }
    // One side per bone, in the same order: three bones give 1, 1, 1.
    KyrRawCollint sides;
    for (int b = 1; b <= bones.Size(); ++b) sides.Append(1);
    joint->Init(jointManifolds, bones, sides);
    joints.Append(joint);
    connectedSets.push_back(connected);
  }

  // 3. Merging of the joint fillets that touch, from the last one down, and typing.
  for (int k = joints.Size(); k >= 1; --k) {
    KyrJointFillet* joint = joints[k];
    // Null here means a joint of higher rank has already absorbed this one.
    if (!joint) continue;
    KyrListPtrKyrCellManifold manifolds = CellManifoldsOf(joint);
    KyrListPtrKyrCellManifold contexts = PositiveContextsOf(joint);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(manifolds, faces);
    KyrListPtrOf<KyrJointFillet> merged;
    for (KyrCellManifold* manifold : connectedSets[static_cast<size_t>(k - 1)]) {
      KyrJointFillet* other = JointOf(manifold);
      if (!other || other == joint || merged.Locate(other) != 0) continue;
      // Each neighbour is compared with this joint's faces as they were before merging, not with
      // the growing union.
      if (level >= KyrOrxVersionLevel_FilletRecog_JointMergePropag) {
        KyrListPtrKyrFace otherFaces;
        KyrGMTessformUtilities::GetFaces(CellManifoldsOf(other), otherFaces);
        if (KyrGMTessformUtilities::GetFrontierContinuity(configuration, faces, otherFaces, false,
                                                          &angle) != 2)
          continue;
      }
      // From this level a neighbour is absorbed whatever its rank, even if it was not made here.
      // Earlier levels take lower ranks only: joint 2 touching 1 and 3 absorbs 1 and leaves 3.
      if (level >= KyrOrxVersionLevel_FilletRecog_Perfos2) {
        merged.Append(other);
      } else {
        const int at = joints.Locate(other);
        if (at != 0 && at < k) merged.Append(other);
      }
    }
    // The lists are read before the try block removes their joints.
    for (KyrJointFillet* other : merged) {
      manifolds.Append(CellManifoldsOf(other));
      contexts.Append(PositiveContextsOf(other));
    }
    if (merged.Size() > 0) {
      manifolds.RemoveDuplicates();
      contexts.RemoveDuplicates();
    }
    try {
      for (KyrJointFillet* other : merged) {
        // Nulling the entry keeps finish from handing over a removed joint; at is 0 for a joint
        // this call did not make.
        if (const int at = joints.Locate(other)) joints[at] = nullptr;
        live->Remove(static_cast<KyrDeclarativeManifold*>(other));
      }
      KyrRawCollint sides;
      RecognizeJointAndDefineType(live, sorter, k, manifolds, contexts, sides);
      joint->Init(manifolds, contexts, sides);
    } catch (KyrError& error) {
      // A not-yet-built error leaves before finish has run, so created receives nothing in that
      // case.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      // A joint that cannot be typed is dropped with what it absorbed; the others stay.
      error.Flush();
      live->Remove(static_cast<KyrDeclarativeManifold*>(joint));
      joints[k] = nullptr;
      result = kFail;
    }
  }
  finish();
  return result;
}
