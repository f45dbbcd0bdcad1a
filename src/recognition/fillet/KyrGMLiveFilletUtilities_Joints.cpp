// Fillet joints and the navigation between bones: the bones of a joint, the joints of bones,
// the neighbouring bones of a bone, and what the bones of a joint have in common.

#include <algorithm>
#include <cmath>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrError.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrJointFillet.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// Walks between joints and bones and answers questions about the bones that meet at a joint.
// GetBones goes from a joint to the owners of its bone contexts, GetJoints goes from a bone to the
// joints at its two ends, and GetNeighborBones chains the two, turning to the bone's connected
// manifolds when it does not find exactly two joints. The checks on convexity, fillet type and
// special joints build on the same contexts. AddBoneFilletIfTypeGreaterOrEqual ranks bones by
// their side values at the joint and, in some cases, compares radii.
constexpr long kFailure = static_cast<long>(0x80004005);

// Null for a null manifold, for one without an owner and for an owner that is not a bone fillet,
// so callers need a single test.
KyrBoneFillet* BoneOf(KyrCellManifold* manifold) {
  KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
  return owner ? owner->GetAsBoneFillet() : nullptr;
}
}  // namespace

void KyrGMLiveFilletUtilities::GetJointFillets(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                               KyrListPtrKyrJointFillet& joints) {
  // Adds to what the list already holds and does not look for duplicates, unlike GetBones and
  // GetJoints.
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (KyrJointFillet* joint = manifold ? manifold->GetAsJointFillet() : nullptr)
      joints.Append(joint);
}

void KyrGMLiveFilletUtilities::GetBones(KyrJointFillet* joint, KyrListPtrKyrBoneFillet& bones) {
  bones.RemoveAll();
  if (!joint) return;
  KyrListPtrKyrCellManifold contexts;
  joint->GetBoneContexts(contexts, nullptr);
  // A bone can own several contexts of the joint; it is listed once.
  for (KyrCellManifold* context : contexts)
    if (KyrBoneFillet* bone = BoneOf(context))
      if (!bones.Locate(bone)) bones.Append(bone);
}

void KyrGMLiveFilletUtilities::GetBones(KyrLiveBody*, KyrJointFillet* joint,
                                        KyrListPtrKyrBoneFillet& bones) {
  GetBones(joint, bones);
}

void KyrGMLiveFilletUtilities::GetJoints(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                         KyrListPtrKyrJointFillet joints[2]) {
  joints[0].RemoveAll();
  joints[1].RemoveAll();
  if (!bone) return;
  KyrListPtrKyrCellManifold ends[2];
  bone->GetJoint(liveBody, ends, GetSoftwareConfiguration());
  // joints[e] belongs to end e. Duplicates are removed within one end only, so a joint touching
  // both ends appears in both lists.
  for (int e = 0; e < 2; ++e)
    for (KyrCellManifold* manifold : ends[e]) {
      KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
      KyrJointFillet* joint = owner ? owner->GetAsJointFillet() : nullptr;
      if (joint && !joints[e].Locate(joint)) joints[e].Append(joint);
    }
}

void KyrGMLiveFilletUtilities::GetJoints(KyrLiveBody* liveBody,
                                         const KyrListPtrKyrBoneFillet& bones,
                                         KyrListPtrKyrJointFillet& joints) {
  joints.RemoveAll();
  for (KyrBoneFillet* bone : bones) {
    // A null bone throws here, while the form for a single bone just returns empty lists.
    if (!bone)
      KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveFilletUtilities", __LINE__));
    KyrListPtrKyrJointFillet ends[2];
    GetJoints(liveBody, bone, ends);
    // A joint shared by two bones, or by both ends of one bone, is listed once.
    for (const KyrListPtrKyrJointFillet& end : ends)
      for (KyrJointFillet* joint : end)
        if (!joints.Locate(joint)) joints.Append(joint);
  }
}

void KyrGMLiveFilletUtilities::GetNeighborBones(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                                KyrListPtrKyrBoneFillet neighbours[2],
                                                KyrJointFillet** joints) {
  // Returns before the lists are cleared, so with a null argument the caller's neighbours keep
  // their contents.
  if (!liveBody || !bone) return;
  neighbours[0].RemoveAll();
  neighbours[1].RemoveAll();
  KyrGMLiveFilletUtilities utilities(nullptr);
  KyrListPtrKyrBoneFillet one;
  one.Append(bone);
  KyrListPtrKyrJointFillet found;
  // This form merges both ends into one list, so neighbours[0] goes with the first joint found and
  // not necessarily with end 0: a bone whose only joint is at its second end has it in slot 0.
  utilities.GetJoints(liveBody, one, found);
  if (found.Size() > 2) KyrOrxnull(__FILE__, __LINE__);
  for (int i = 1; i <= found.Size() && i <= 2; ++i) {
    KyrListPtrKyrBoneFillet bones;
    GetBones(found[i], bones);
    for (KyrBoneFillet* other : bones)
      if (other != bone) neighbours[i - 1].Append(other);
    // Only the slots of joints that were found are written, so a caller passing the array should
    // set it to null beforehand.
    if (joints) joints[i - 1] = found[i];
  }
  // Exactly two joints settle both sides, even if one of them leads to no other bone.
  if (found.Size() == 2) return;
  // The bones reached through the supports.
  KyrListPtrKyrDeclarativeManifold self, connected, owners;
  self.Append(bone);
  if (liveBody->GetConnectedDeclarativeManifolds(self, connected, false, nullptr) != 0) return;
  KyrListPtrKyrCellManifold supports[2];
  static_cast<KyrBoneManifold*>(bone)->GetContexts(supports);
  // The owners of the supports are connected to the bone as well; they are collected so that they
  // can be left out of the bones reached.
  for (const KyrListPtrKyrCellManifold& side : supports)
    for (KyrCellManifold* manifold : side)
      if (KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr)
        owners.Append(owner);
  KyrListPtrKyrBoneFillet reached;
  for (KyrDeclarativeManifold* manifold : connected) {
    if (!manifold || owners.Locate(manifold)) continue;
    if (KyrBoneFillet* other = manifold->GetAsBoneFillet())
      if (other != bone) reached.Append(other);
  }
  // If one side is still empty, it takes all the bones reached. If both are empty, one or two
  // bones are spread one to a side, while three or more all go to side 0, since nothing tells
  // which end they belong to.
  if (neighbours[0].Size() == 0 && neighbours[1].Size() > 0) {
    neighbours[0].Append(reached);
  } else if (neighbours[0].Size() > 0 && neighbours[1].Size() == 0) {
    neighbours[1].Append(reached);
  } else if (reached.Size() <= 2) {
    for (int i = 1; i <= reached.Size(); ++i) neighbours[i - 1].Append(reached[i]);
  } else {
    neighbours[0].Append(reached);
  }
}

long KyrGMLiveFilletUtilities::ConnectedBonesHaveSameConvexity(KyrLiveBody* liveBody,
                                                               KyrJointFillet* joint) const {
  // The answer is 0 for the same convexity and 1 for a difference; without a body it is the
  // failure code.
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) return kFailure;
  KyrListPtrKyrBoneFillet bones;
  GetBones(joint, bones);
  long answer = 0;
  try {
    short first = 0;
    for (int i = 1; i <= bones.Size() && answer == 0; ++i) {
      // The pointer needs no test, because GetBones lists non-null bones only.
      const short convexity = GetFilletBoneConvexity(*bones[i], *body, nullptr, true);
      if (i == 1)
        first = convexity;
      else if (first != 0 && convexity != first)
        answer = 1;
    }
  } catch (KyrError& error) {
    // A not-yet-built error must reach the caller and is thrown on.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();  // the answer found so far stands
  }
  return answer;
}

long KyrGMLiveFilletUtilities::JointHasTritangentFilletConnected(KyrLiveBody*,
                                                                 KyrJointFillet* joint) const {
  KyrListPtrKyrBoneFillet bones;
  GetBones(joint, bones);
  // 0 means yes: the first bone of fillet type 2 ends the search. A joint without bones, or a null
  // joint, gives 1.
  for (KyrBoneFillet* bone : bones)
    if (bone && bone->GetFilletType() == 2) return 0;
  return 1;
}

bool KyrGMLiveFilletUtilities::IsSpecialJoint(KyrJointFillet* joint, KyrLiveBody* liveBody,
                                              KyrSoftwareConfiguration* configuration) {
  if (!joint || !liveBody || !configuration) return false;
  KyrListPtrKyrCellManifold contexts;
  joint->GetBoneContexts(contexts, nullptr);
  if (contexts.Size() == 0) return false;
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  // The group lists become this method's to delete, which the last loop does.
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(contexts, liveBody, groups, false, false);
  bool special = false;
  for (KyrListPtrKyrCellManifold* group : groups) {
    if (!group) continue;
    KyrListPtrKyrBoneFillet bones;
    for (KyrCellManifold* manifold : *group)
      if (KyrBoneFillet* bone = BoneOf(manifold))
        if (bone->GetFilletType() != 2 && !bones.Locate(bone)) bones.Append(bone);
    // Special means at least two bones and a number of contexts that differs from the number of
    // bones. Three contexts owned by two bones are special, two contexts owned by two bones are
    // not. A type 2 bone is not counted but its context is, so it can cause the difference.
    if (bones.Size() > 1 && group->Size() != bones.Size()) special = true;
  }
  for (KyrListPtrKyrCellManifold* group : groups) delete group;
  return special;
}

namespace {
// The rank of `bone` at a joint: the side value of the first of its cell manifolds found among
// the joint's bone contexts, with that context's position; 0 when none is.
int RankAt(KyrBoneFillet* bone, const KyrListPtrKyrCellManifold& contexts,
           const KyrRawCollint& sides, int* context = nullptr) {
  if (!bone) return 0;
  KyrListPtrKyrCellManifold own;
  bone->GetCellManifolds(own);
  // The order of the bone's own manifolds decides which context gives the rank. `sides` runs
  // parallel to `contexts`, so one position serves both, and *context stays unchanged when nothing
  // is found.
  for (KyrCellManifold* manifold : own) {
    const int at = manifold ? contexts.Locate(manifold) : 0;
    if (at > 0) {
      if (context) *context = at;
      return sides[at];
    }
  }
  return 0;
}
}  // namespace

long KyrGMLiveFilletUtilities::AddBoneFilletIfTypeGreaterOrEqual(
    KyrBoneFillet* bone, KyrJointFillet* joint, int jointType, KyrGMSpecInfra* store, int key,
    const KyrListPtrKyrBoneFillet& candidates, KyrListPtrKyrBoneFillet& bones,
    const KyrListPtrKyrBoneFillet& further1, const KyrListPtrKyrBoneFillet& further2,
    bool exchange) {
  // Fails before anything is appended to bones.
  if (jointType < 2) return kFailure;
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;
  // With a null joint both lists stay empty and every rank is 0.
  if (joint) joint->GetBoneContexts(contexts, &sides);
  int boneContext = 0;
  const int rank = RankAt(bone, contexts, sides, &boneContext);
  if (jointType == 2) {
    // For joint type 2 the first candidate stands for all: the whole list is appended if both
    // ranks are known and the bone's is the lower one, as with ranks 1 and 2.
    const int first = candidates.Size() > 0 ? RankAt(candidates[1], contexts, sides) : 0;
    if (rank > 0 && first > 0 && rank < first) bones.Append(candidates);
    return 0;
  }
  KyrListPtrKyrBoneFillet lower, higher, equal;
  for (KyrBoneFillet* candidate : candidates) {
    int context = 0;
    const int other = RankAt(candidate, contexts, sides, &context);
    // A candidate without a context at the joint has rank 0 and joins none of the three groups.
    if (other <= 0) continue;
    if (other < rank) {
      lower.Append(candidate);
    } else if (other > rank) {
      // An equal rank counts only from another context position, which keeps the bone from being
      // its own peer.
      higher.Append(candidate);
    } else if (context != boneContext && !equal.Locate(candidate)) {
      equal.Append(candidate);
    }
  }
  // With both further lists empty nothing is appended, and the call still succeeds.
  if (further1.Size() == 0 && further2.Size() == 0) return 0;
  KyrListPtrKyrBoneFillet high(higher);
  high.Append(equal);
  // The radius comparison needs constant radii throughout, so one varying or null candidate, or a
  // null bone, switches it off.
  bool constant = bone && IsFilletBoneConstant(*bone);
  for (KyrBoneFillet* candidate : candidates)
    if (!candidate || !IsFilletBoneConstant(*candidate)) constant = false;
  // Without constant radii or without `exchange`, the rank alone decides and the higher and equal
  // candidates are taken.
  if (!(constant && exchange)) {
    bones.Append(high);
    return 0;
  }
  if (lower.Size() == 0) {
    bones.Append(candidates);
  } else if (high.Size() == 1) {
    const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
    double largest = 0.0;
    bool first = true;
    for (KyrBoneFillet* low : lower) {
      const double radius = GetTargetRadius(low, key, store);
      // A radius replaces the largest only if it exceeds it by more than the tolerance. The + 1.0
      // keeps that tolerance from shrinking to nothing for radii near zero.
      if (first ||
          radius > largest + relative * (std::max(std::fabs(largest), std::fabs(radius)) + 1.0)) {
        largest = radius;
        first = false;
      }
    }
    // d is twice the difference between the radius of the one higher candidate and that of the
    // bone. With radii 8 and 5 it is 6: a largest lower radius of 7 reaches it and only the higher
    // candidate is appended, whereas 4 does not and all candidates are.
    const double d =
        2.0 * std::fabs(GetTargetRadius(high[1], key, store) - GetTargetRadius(bone, key, store));
    if (largest >= d - relative * (std::max(std::fabs(d), std::fabs(largest)) + 1.0)) {
      bones.Append(high);
    } else {
      bones.Append(candidates);
    }
  } else if (high.Size() >= 2) {
    // Two or more higher candidates are taken without looking at radii. If there are lower
    // candidates but no higher or equal one, nothing is appended.
    bones.Append(high);
  }
  return 0;
}
