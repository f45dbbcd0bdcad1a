// The faces that a remove-feature operation takes from a ribbon declarative manifold: a bone
// goes whole unless a support is missing where the caller's faces end on a free border; a joint
// gives the cell manifolds that touch the selected bones, widened to all of it when what is
// removed would be split or would mix convexities.

#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrJointFillet.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

KyrListPtrKyrFace FacesOf(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  return faces;
}
KyrListPtrKyrFace FacesOf(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  return FacesOf(one);
}

// The cell manifolds next to `manifold`; false when the live body cannot tell.
bool Connected(KyrLiveBody* liveBody, KyrCellManifold* manifold,
               KyrSoftwareConfiguration* configuration, KyrListPtrKyrCellManifold& connected) {
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  // Emptied before the query, so the result does not mix with what the caller's list held. Any
  // nonzero return code counts as no answer.
  connected.RemoveAll();
  return liveBody->GetConnectedCellManifolds(one, connected, false, configuration) == 0;
}

// Whether the first face of `faces` has a known convexity that every other face shares.
bool OneKnownConvexity(const KyrListPtrKyrFace& faces, KyrBody* body) {
  // An empty list and an unknown first convexity both answer false. Values 1, 1 give true, while
  // 1, -1 and 0, 0 give false.
  if (faces.Size() == 0) return false;
  const short first = KyrGMLiveFilletUtilities::GetFilletFaceConvexity(faces[1], body, nullptr);
  if (first == 0) return false;
  for (int i = 2; i <= faces.Size(); ++i)
    if (KyrGMLiveFilletUtilities::GetFilletFaceConvexity(faces[i], body, nullptr) != first)
      return false;
  return true;
}

// The convexity of the bone owning the last context of `side`; 0 when unknown.
short BoneConvexityAtSide(const KyrListPtrKyrCellManifold& contexts, const KyrRawCollint& sides,
                          int side, KyrBody& body) {
  // The two lists run in parallel and are read up to the shorter one. When several contexts have
  // the same side, the last one wins.
  KyrCellManifold* last = nullptr;
  for (int i = 1; i <= contexts.Size() && i <= sides.Size(); ++i)
    if (sides[i] == side) last = contexts[i];
  KyrDeclarativeManifold* owner = last ? last->GetDeclarativeManifold() : nullptr;
  KyrBoneFillet* bone = owner ? owner->GetAsBoneFillet() : nullptr;
  return bone ? KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*bone, body, nullptr, false) : 0;
}
}  // namespace

long KyrGMLiveFilletUtilities::ShouldRemoveSelectedJointFace(
    KyrLiveBody* liveBody, KyrDeclarativeManifold* manifold) const {
  // The answer is 0 only for a joint fillet whose convexity test gives exactly 1 and whose
  // tritangent test gives 0. A null manifold, another kind of manifold or a failed test answers 1.
  KyrJointFillet* joint = manifold ? manifold->GetAsJointFillet() : nullptr;
  if (!joint) return 1;
  // A failed convexity test (0x80004005) keeps the face like a shared convexity does.
  if (ConnectedBonesHaveSameConvexity(liveBody, joint) != 1) return 1;
  return JointHasTritangentFilletConnected(liveBody, joint) == 0 ? 0 : 1;
}

long KyrGMLiveFilletUtilities::GetElementsToRemoveInJointFillet(
    KyrSoftwareConfiguration* configuration, KyrGeoFactory*, KyrLiveBody* liveBody,
    KyrDeclarativeManifold* manifold, const KyrListPtrKyrDeclarativeManifold& selection,
    const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& removed, KyrListPtrKyrFace& other) {
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  // Both output lists keep their former content on failure, so read them only when the result is
  // 0.
  if (!body || !manifold) return kFailure;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrListPtrKyrFace result;
  KyrListPtrKyrCellManifold own;
  manifold->GetCellManifolds(own);
  const KyrListPtrKyrFace all = FacesOf(own);
  KyrJointFillet* joint = manifold->GetAsJointFillet();
  // With fewer than two cell manifolds there is nothing to divide, and a manifold of another kind
  // has no bone contexts to go by, so it is taken whole.
  if (!joint || own.Size() < 2) {
    removed = all;
    other.RemoveAll();
    return 0;
  }
  KyrListPtrKyrCellManifold bones;
  KyrRawCollint sides;
  // The entry at a given position in sides describes the context at the same position in bones.
  // The count nb is of contexts, not of bones: two contexts may have the same owner, which owners
  // then lists once.
  joint->GetBoneContexts(bones, &sides);
  const int nb = bones.Size();
  KyrListPtrKyrDeclarativeManifold owners;
  for (KyrCellManifold* context : bones)
    if (KyrDeclarativeManifold* owner = context ? context->GetDeclarativeManifold() : nullptr)
      if (!owners.Locate(owner)) owners.Append(owner);
  KyrListPtrKyrDeclarativeManifold selected;
  for (KyrDeclarativeManifold* owner : owners)
    if (selection.Locate(owner)) selected.Append(owner);
  KyrListPtrKyrCellManifold removedCms, keptCms;
  KyrListPtrKyrDeclarativeManifold removedBones;
  // Taking the joint whole does not end the method. The steps below still run, but with every cell
  // manifold already in removedCms none of them reaches keptCms.
  const auto takeWhole = [&] {
    result.Append(all);
    removedCms.Append(own);
    removedBones.Append(owners);
  };

  // The selection of the joint's bones: every bone of the joint selected (a joint without bones
  // has them all selected) takes the joint whole.
  if (selected.Size() == owners.Size()) {
    takeWhole();
  } else if (selected.Size() == 1) {
    int largest = 0;
    bool distinct = false;
    for (int i = 1; i <= sides.Size(); ++i) {
      if (i > 1 && sides[i] != sides[1]) distinct = true;
      if (i == 1 || sides[i] > largest) largest = sides[i];
    }
    // When all sides are equal no context stands out, and the 0 set here makes the test below
    // fail.
    if (!distinct) largest = 0;
    int occurrences = 0, position = 0;
    for (int i = 1; i <= sides.Size(); ++i)
      if (sides[i] == largest) {
        ++occurrences;
        if (position == 0) position = i;
      }
    KyrCellManifold* ranked = position >= 1 && position <= nb ? bones[position] : nullptr;
    // The single selected bone must own the one context with the largest side. Sides 1, 3, 2 give
    // 3 at position 2, so bones[2] is checked; sides 3, 3, 1 have no single largest and the rule
    // does not apply.
    const bool applies = largest != 0 && occurrences == 1 && ranked &&
                         ranked->GetDeclarativeManifold() == selected[1];
    if (applies) {
      if (level >= KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter_Drop2 && nb == 3 &&
          largest == 3 && own.Size() == 2) {
        KyrListPtrKyrCellManifold near, touching;
        if (Connected(liveBody, ranked, configuration, near))
          for (KyrCellManifold* cm : own)
            if (cm && near.Locate(cm)) touching.Append(cm);
        // The narrower removal needs exactly one of the two cell manifolds next to the bone. If
        // both or neither touch it, or the neighbours cannot be found, the joint goes whole.
        if (touching.Size() == 1) {
          const short c2 = BoneConvexityAtSide(bones, sides, 2, *body);
          const short c3 = BoneConvexityAtSide(bones, sides, 3, *body);
          // Both convexities must be known and opposite, such as 1 and -1; a 0 on either side
          // leads to the whole joint. The return here skips the widening steps below, which could
          // add the other cell manifold again.
          if (c2 != 0 && c3 != 0 && c2 != c3) {
            removed = FacesOf(touching);
            other.RemoveAll();
            return 0;
          }
        }
      }
      takeWhole();
    }
  }

  // The cell manifolds of the joint that touch a selected bone, or each other.
  KyrGMLiveFilletUtilities utilities(configuration);
  const bool sharpJoint = nb == 3 &&
                          level >= KyrOrxVersionLevel_ManifoldPropag_SltJFAddToPropagFaceRemove &&
                          utilities.ConnectedBonesHaveSameConvexity(liveBody, joint) == 1 &&
                          utilities.JointHasTritangentFilletConnected(liveBody, joint) == 0;
  for (KyrCellManifold* cm : own) {
    if (!cm) continue;
    KyrListPtrKyrDeclarativeManifold taken;
    KyrListPtrKyrCellManifold near;
    // A cell manifold whose neighbours cannot be found is kept, unless the whole joint was taken
    // above.
    if (Connected(liveBody, cm, configuration, near)) {
      for (KyrCellManifold* neighbour : near) {
        if (!neighbour) continue;
        if (bones.Locate(neighbour)) {
          KyrDeclarativeManifold* owner = neighbour->GetDeclarativeManifold();
          // The list taken is emptied for each cell manifold, so a bone that touches it through
          // two contexts adds its faces once.
          if (owner && !taken.Locate(owner) && selection.Locate(owner)) {
            result.Append(FacesOf(cm));
            removedCms.Append(cm);
            taken.Append(owner);
            removedBones.Append(owner);
          }
        } else if (neighbour != cm && own.Locate(neighbour) &&
                   (nb == 2 || (nb == 3 && sharpJoint))) {
          // In these joints, touching another cell manifold of the joint is enough to be removed,
          // even without a selected bone alongside.
          result.Append(FacesOf(cm));
          removedCms.Append(cm);
        }
      }
    }
    if (!removedCms.Locate(cm)) keptCms.Append(cm);
  }
  // The tests below depend on the sizes of these lists, and one bone is added again for each cell
  // manifold it touches, so repeats must go before anything is counted.
  removedCms.RemoveDuplicates();
  keptCms.RemoveDuplicates();
  removedBones.RemoveDuplicates();

  // Whether the removed cell manifolds hold together.
  bool together = true;
  if (removedCms.Size() >= 2 && own.Size() >= 3) {
    // One extra element lets the vector share the lists' numbering, which starts at 1.
    std::vector<bool> reached(static_cast<size_t>(removedCms.Size()) + 1, false);
    for (int i = 1; i <= removedCms.Size() && together; ++i) {
      if (reached[static_cast<size_t>(i)]) continue;
      KyrListPtrKyrCellManifold near;
      if (!Connected(liveBody, removedCms[i], configuration, near)) continue;
      // Assumed split until a removed neighbour turns up. In a chain A, B, C with A and C removed,
      // the only neighbour of A is B, which is kept, so together stays false and the loop ends. A
      // failed lookup is passed over and does not count as a split.
      together = false;
      for (KyrCellManifold* neighbour : near) {
        const int at = neighbour && neighbour != removedCms[i] ? removedCms.Locate(neighbour) : 0;
        if (at > 0 && own.Locate(neighbour)) {
          reached[static_cast<size_t>(at)] = true;
          together = true;
        }
      }
    }
  }

  const KyrListPtrKyrFace removedFaces = FacesOf(removedCms);
  // An unknown convexity widens the removal just as a mixed one does.
  if (removedFaces.Size() > 0 && !OneKnownConvexity(removedFaces, body)) result.Append(all);

  if (!together) {
    // A single kept cell manifold is taken to be the gap between the removed ones: in the chain A,
    // B, C, adding B closes it.
    if (keptCms.Size() == 1) {
      result.Append(FacesOf(keptCms[1]));
    } else {
      KyrListPtrKyrFace bonesFaces, inCaller;
      bonesFaces = FacesOf(bones);
      for (KyrFace* face : bonesFaces)
        if (faces.Locate(face)) inCaller.Append(face);
      for (int i = 1; i <= keptCms.Size() && !together; ++i) {
        // The bone faces that the caller passed must agree on one known convexity; if they do not,
        // or there are none, the whole joint goes. The list does not change in the loop, so the
        // first pass settles this.
        if (!OneKnownConvexity(inCaller, body)) {
          result.Append(all);
          together = true;
          break;
        }
        const KyrListPtrKyrFace kept = FacesOf(keptCms[i]);
        // Otherwise a kept cell manifold joins the removal when its first face has the same
        // convexity as the first removed face.
        if (kept.Size() > 0 && removedFaces.Size() > 0 &&
            GetFilletFaceConvexity(kept[1], body, nullptr) ==
                GetFilletFaceConvexity(removedFaces[1], body, nullptr))
          result.Append(kept);
      }
    }
  }
  // Of three contexts, a single removed bone is not enough to divide the joint, so all of it goes.
  if (nb == 3 && removedBones.Size() == 1) result.Append(all);
  if (keptCms.Size() == 1 && own.Size() >= 3) {
    KyrListPtrKyrEdge common;
    KyrGMTessformUtilities::GetCommonBoundingEdges(removedFaces, FacesOf(keptCms), common);
    // Two or more edges shared with the removed faces would leave the last cell manifold bordered
    // by the removal on several edges, so it goes too.
    if (common.Size() >= 2) result.Append(FacesOf(keptCms));
  }
  other.RemoveAll();
  removed = result;
  return 0;
}

long KyrGMLiveFilletUtilities::GetElementsToRemoveInRibbonDM(
    KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrLiveBody* liveBody,
    KyrDeclarativeManifold* manifold, const KyrListPtrKyrDeclarativeManifold& selection,
    const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& removed, KyrListPtrKyrFace& other) {
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  // As in the joint case, failure leaves both output lists untouched.
  if (!body || !manifold) return kFailure;
  KyrListPtrKyrFace all;
  KyrGMTessformUtilities::GetFaces(*manifold, all);
  KyrListPtrKyrFace toRemove, toOther;
  if (KyrBoneFillet* bone = manifold->GetAsBoneFillet()) {
    KyrListPtrKyrCellManifold supports[2];
    bone->GetContexts(supports);
    KyrListPtrKyrEdge free;
    KyrListPtrKyrFace freeFaces;
    if (supports[0].Size() > 0 && supports[1].Size() > 0) {
      toRemove = all;
    } else {
      // One support is missing. For a fillet the free border is sought on the caller's faces,
      // whereas the chamfer branch below looks at the chamfer's own faces.
      KyrGMTessformUtilities::GetFreeBorderEdges(faces, *body, free, freeFaces);
      if (free.Size() > 0) {
        // The bone then goes to the other list instead of being removed, together with the faces
        // found at its two ends.
        toOther = all;
        KyrListPtrKyrCellManifold ends[2];
        bone->GetJoint(liveBody, ends, configuration);
        toOther.Append(FacesOf(ends[0]));
        toOther.Append(FacesOf(ends[1]));
      } else {
        toRemove = all;
      }
    }
  } else if (KyrBoneChamfer* chamfer = manifold->GetAsBoneChamfer()) {
    KyrListPtrKyrCellManifold left, right;
    chamfer->GetContexts(left, right);
    KyrListPtrKyrEdge free;
    KyrListPtrKyrFace freeFaces;
    if (left.Size() > 0 && right.Size() > 0) {
      toRemove = all;
    } else {
      KyrGMTessformUtilities::GetFreeBorderEdges(all, *body, free, freeFaces);
      if (free.Size() > 0)
        toOther = all;
      else
        toRemove = all;
    }
  } else {
    // Whatever is neither a fillet bone nor a chamfer bone comes here, and the outputs are filled
    // by that method directly.
    return GetElementsToRemoveInJointFillet(configuration, factory, liveBody, manifold, selection,
                                            faces, removed, other);
  }
  // For bones, just one of the two lists receives the faces. Assigning both also clears what the
  // caller's lists held before.
  removed = toRemove;
  other = toOther;
  return 0;
}
