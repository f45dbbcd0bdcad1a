// KyrGMLiveRibbonSorter: fillet joints.
//
// The joint step finds candidate joints between the bones, merges joints that share a small
// face, and decides for each new joint whether it stays, whether its bones are one bone running
// through it (merged), or whether it is no joint. A joint kept by the newer decision leaves a
// complete-skeleton piece among the seeds.

#include <vector>

#include "KyrBoneFillet.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTolerance.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// The bone fillet view of the declarative manifold that holds `face`, or null.
KyrBoneFillet* BoneFilletOf(KyrLiveBody* liveBody, KyrFace* face) {
  KyrDeclarativeManifold* manifold =
      liveBody && face ? liveBody->GetDeclarativeManifoldFromCell(face) : nullptr;
  return manifold ? manifold->GetAsBoneFillet() : nullptr;
}

// Deletes the joints of `joints` whose faces repeat those of an earlier joint of `joints` or of
// `earlier`, setting their slots to null.
void DropRepeatedJoints(KyrListPtrKyrFilletJointData& joints,
                        const KyrListPtrKyrFilletJointData& earlier) {
  // Of several equal joints the first stays. If joints 1 and 3 have the same faces, joint 1 finds
  // no smaller index and is kept, while joint 3 finds 1 and is deleted.
  for (int i = 1; i <= joints.Size(); ++i) {
    if (joints[i] == nullptr) continue;
    KyrRawCollint same;
    bool repeated = false;
    joints[i]->FindJointsWithSameFaces(earlier, same);
    if (same.Size() > 0) repeated = true;
    joints[i]->FindJointsWithSameFaces(joints, same);
    for (int k = 1; k <= same.Size() && !repeated; ++k)
      if (same[k] < i) repeated = true;
    if (!repeated) continue;
    delete joints[i];
    // The slot must be cleared at once, because the same list is searched again for the joints
    // that follow. It is not removed, so indexes stay valid during the loop.
    joints[i] = nullptr;
  }
}

}  // namespace

// Runs in a fixed order: tag the faces, build new joints in one of three ways chosen by level,
// merge and drop repeats, then decide each joint. The return value is 0 except where BuildJoints,
// used by the oldest way, gives another status.
int KyrGMLiveRibbonSorter::ComputeFilletJoints(const KyrListPtrKyrDRepSeed& seeds) {
  if (_OtherCellManifolds.Size() == 0) return 0;
  const int level = Level();
  double angle = Tolerance().GetAngleTolerance();
  // Faces already owned by a bone or a joint cannot become faces of a new joint in the two older
  // ways, which draw on freeFaces only.
  KyrListPtrKyrFace taken;
  KyrFilletBoneData::GetAllBoneFaces(_Bones, taken);
  KyrFilletJointData::GetAllJointFaces(_Joints, taken);
  KyrListPtrKyrFace freeFaces;
  {
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(_OtherCellManifolds, faces);
    for (KyrFace* face : faces)
      if (face != nullptr && !taken.Locate(face)) freeFaces.Append(face);
  }
  const bool preComplete = level >= KyrOrxVersionLevel_FilletRecog_PreCompleteSkeleton;
  // A key of 0 means that this tag is not in use at the current level; boneOf tests for it before
  // reading an attribute.
  int boneKey = 0, jointKey = 0, preliminaryKey = 0;
  if (preComplete) {
    boneKey = KyrGiveUniqueAttributeKey();
    AssignFaceToBoneDataAttribute(boneKey, _Bones);
  }
  // The joint tags cover the joints known before this call, since the new ones are not built yet.
  if (level >= KyrOrxVersionLevel_FilletRecog_CompleteSkeleton_Robustness2) {
    jointKey = KyrGiveUniqueAttributeKey();
    AssignFaceToJointDataAttribute(jointKey, _Joints);
    preliminaryKey = KyrGiveUniqueAttributeKey();
    AssignFaceToBoneDataAttribute(preliminaryKey, _PreliminaryBones);
  }
  // The bone of a face: its bone tag, else the preliminary bone of a face that carries both a
  // joint tag and a preliminary-bone tag (`preliminary` tells which).
  auto boneOf = [&](KyrFace* face, bool& preliminary) -> KyrFilletBoneData* {
    preliminary = false;
    auto* bone =
        boneKey ? static_cast<KyrFilletBoneData*>(GetObjectAttribute(face, boneKey)) : nullptr;
    // The bone tag settles the matter when present. The preliminary bone is looked up only for a
    // face without one.
    if (bone != nullptr || jointKey == 0 || preliminaryKey == 0) return bone;
    if (GetObjectAttribute(face, jointKey) == nullptr) return nullptr;
    bone = static_cast<KyrFilletBoneData*>(GetObjectAttribute(face, preliminaryKey));
    preliminary = bone != nullptr;
    return bone;
  };

  // New joints.
  int status = 0;
  KyrListPtrKyrFilletJointData newJoints;
  // Here each complete-skeleton seed already stands for a joint: its own faces become the joint
  // faces, and the bones are read from the tags on its context faces. Context faces without a bone
  // add nothing.
  if (level >= KyrOrxVersionLevel_FilletRecog_MultiFaceSetbackJoint) {
    for (KyrDRepSeed* seed : seeds) {
      KyrGMLiveFilletCompleteSkeletonPiece* piece =
          seed ? seed->GetAsFilletCompleteSkeletonPiece() : nullptr;
      if (piece == nullptr) continue;
      KyrListPtrKyrFace faces, context;
      piece->GetRep(faces);
      piece->GetFaces(context);
      auto* joint = new KyrFilletJointData(faces);
      newJoints.Append(joint);
      for (KyrFace* face : context) {
        bool preliminary = false;
        KyrFilletBoneData* bone = boneOf(face, preliminary);
        if (bone != nullptr) joint->AddBone(bone);
      }
    }
  } else if (preComplete) {
    KyrListPtrListPOfKyrFace groupFaces;
    KyrListPtrListPOfKyrFilletBoneData groupBones;
    KyrListPtrListPOfKyrEdge groupEdges;
    ComputePreCompleteJointGroups(_Bones, freeFaces, groupFaces, groupBones, groupEdges);
    for (int g = 1; g <= groupFaces.Size(); ++g) {
      // The three lists describe the same group at the same index. A group lacking its faces or
      // its bones gives no joint.
      KyrListPtrKyrFilletBoneData* bones = g <= groupBones.Size() ? groupBones[g] : nullptr;
      if (groupFaces[g] != nullptr && bones != nullptr) {
        auto* joint = new KyrFilletJointData(*groupFaces[g]);
        for (KyrFilletBoneData* bone : *bones) joint->AddBone(bone);
        newJoints.Append(joint);
      }
    }
    // ComputePreCompleteJointGroups leaves these lists to the caller. Only the lists are deleted;
    // the bones in them still belong to the sorter.
    for (KyrListPtrKyrFace* list : groupFaces) delete list;
    for (KyrListPtrKyrFilletBoneData* list : groupBones) delete list;
    for (KyrListPtrKyrEdge* list : groupEdges) delete list;
  } else {
    // The older way: the free faces around each bone's ends are its candidates; a face too
    // large for a fillet joint is refused for good at the newer of these levels.
    std::vector<KyrListPtrKyrFace> candidates;
    KyrListPtrKyrFace refused, joined;
    for (KyrFilletBoneData* bone : _Bones) {
      // A null bone gets an empty entry too, so that candidates[b - 1] keeps matching _Bones[b] in
      // the loop that adds the bones.
      candidates.emplace_back();
      if (bone == nullptr) continue;
      KyrListPtrKyrFace around;
      bone->GetSmoothAdjacentFaces(_LiveBody, _Config, around);
      for (KyrFace* face : around) {
        if (face == nullptr || freeFaces.Locate(face) == 0 || refused.Locate(face) != 0) continue;
        if (level >= KyrOrxVersionLevel_FilletRecog_RemoveLargeInterferingFacesInCompleteSkeleton &&
            !IsFaceWithinFilletRadiusRange(face)) {
          refused.Append(face);
          continue;
        }
        if (candidates.back().Locate(face) == 0) candidates.back().Append(face);
      }
    }
    for (const KyrListPtrKyrFace& own : candidates) joined.Append(own);
    status = BuildJoints(joined, newJoints, false, false);
    // A joint's bones come face by face, in the order of its faces: the first of them is the
    // bone 1 of the decision, whose faces and sides lead a merged bone.
    for (KyrFilletJointData* joint : newJoints) {
      if (joint == nullptr) continue;
      KyrListPtrKyrFace faces;
      joint->GetJointFaces(faces);
      // The faces must be the outer loop. If the joint's first face is a candidate of bone 2 and
      // its second a candidate of bone 1, the bones are added as 2, 1; looping over the bones
      // first would turn that round.
      for (KyrFace* face : faces)
        for (int b = 1; b <= _Bones.Size(); ++b)
          if (candidates[static_cast<size_t>(b - 1)].Locate(face) != 0) joint->AddBone(_Bones[b]);
    }
  }

  // Merging comes before the repeats are dropped, because MergeJoints leaves every copy of the two
  // joints with the same faces and bones. The calls after it reduce those copies to one, in the
  // new joints and in the sorter's own.
  MergeJointsSharingInterferingFaces(newJoints);
  DropRepeatedJoints(newJoints, KyrListPtrKyrFilletJointData());
  DropRepeatedJoints(_Joints, KyrListPtrKyrFilletJointData());
  _Joints.RemoveNulls();
  {
    // A new joint repeating a joint of the sorter is dropped.
    for (int i = 1; i <= newJoints.Size(); ++i) {
      if (newJoints[i] == nullptr) continue;
      KyrRawCollint same;
      newJoints[i]->FindJointsWithSameFaces(_Joints, same);
      if (same.Size() == 0) continue;
      delete newJoints[i];
      newJoints[i] = nullptr;
    }
  }

  const KyrListPtrKyrDRepSeed noSeeds;
  const KyrListPtrKyrFace noFaces;
  for (int j = 1; j <= newJoints.Size(); ++j) {
    KyrFilletJointData* joint = newJoints[j];
    if (joint == nullptr) continue;
    KyrListPtrKyrFace jointFaces, around;
    joint->GetJointFaces(jointFaces);
    KyrListPtrKyrFilletBoneData jointBones;
    joint->GetBones(jointBones);
    if (_Body != nullptr) KyrGMTessformUtilities::GetConnectedFaces(jointFaces, *_Body, around);
    bool keep = false;
    // Stays null in the older decision, so a joint kept there leaves no complete-skeleton piece
    // behind.
    KyrGMLiveFilletCompleteSkeletonPiece* piece = nullptr;
    KyrListPtrKyrFilletBoneData trialBones;
    if (!preComplete) {
      // Older decision: count the neighbouring bone fillets that cross the joint.
      const int n = jointBones.Size();
      int crossings = 0;
      if (n >= 1 && n <= 2) {
        // One bone fillet may own several of the surrounding faces; it is tried once, or it would
        // be counted as several crossings.
        KyrListPtrOf<KyrBoneFillet> seen;
        for (KyrFace* face : around) {
          KyrBoneFillet* fillet = BoneFilletOf(_LiveBody, face);
          if (fillet == nullptr || seen.Locate(fillet)) continue;
          seen.Append(fillet);
          KyrFilletBoneData* trial = nullptr;
          CreateBoneDataFromBoneFillet(fillet, trial);
          if (trial == nullptr) continue;
          KyrListPtrKyrFace trialFaces;
          trial->GetBoneFaces(trialFaces);
          if (KyrGMTessformUtilities::GetFrontierContinuity(_Config, trialFaces, jointFaces, false,
                                                            nullptr) == 2) {
            KyrGMLiveFilletRadiusData radii;
            radii.SetConstantRadius(0.0);
            // A throwaway ribbon stands in for the joint, with the trial bone's faces given as one
            // of its supports. KeepEdgeCrossing looks only at bone faces on a ribbon's support
            // sides, so without them it would find nothing to test.
            auto* trialPiece =
                new KyrGMLiveFilletRibbonPiece(jointFaces, trialFaces, noFaces, radii, nullptr);
            KyrListPtrKyrFilletBoneData one;
            one.Append(trial);
            KyrListPtrKyrDRepSeed pieces, reported;
            pieces.Append(trialPiece);
            if (KeepEdgeCrossing(1, one, noFaces, pieces, reported, nullptr, 0, 0, true, false))
              ++crossings;
            // `pieces` and `reported` still point to the piece, but neither is read again. The
            // trial bone goes after it, whether or not it was tested.
            delete trialPiece;
          }
          delete trial;
        }
      }
      if (n >= 3)
        keep = true;
      else if (n == 2)
        keep = !(crossings == 0 && jointBones[1] != nullptr && jointBones[2] != nullptr &&
                 CreateNewFilletPieces(jointBones[1], jointBones[2], joint));
      else
        keep = crossings > 0;
    } else {
      // Newer decision.
      if (level >= KyrOrxVersionLevel_FilletRecog_CompleteSkeleton_Robustness2) {
        // A bone that owns one of the joint's own faces overlaps the joint instead of ending at
        // it, so it is not counted among the bones that decide. Null entries go as well.
        KyrListPtrKyrFilletBoneData kept;
        for (KyrFilletBoneData* bone : jointBones) {
          KyrListPtrKyrFace boneFaces;
          if (bone != nullptr) bone->GetBoneFaces(boneFaces);
          if (bone != nullptr && !KyrGMTessformUtilities::HaveCommonElements(boneFaces, jointFaces))
            kept.Append(bone);
        }
        jointBones = kept;
      }
      const int n = jointBones.Size();
      // Each surrounding face that meets the joint with continuity 2 falls into one of three
      // groups: faces of the joint's own bones, other known bones, and bone fillets of the live
      // body without a known bone, for which a trial bone is made.
      KyrListPtrKyrFace contacts;
      KyrListPtrKyrFilletBoneData others;
      KyrListPtrOf<KyrBoneFillet> seen;
      int preliminaryContacts = 0;
      for (KyrFace* face : around) {
        KyrListPtrKyrFace single;
        single.Append(face);
        if (KyrGMTessformUtilities::GetFrontierContinuity(_Config, single, jointFaces, false,
                                                          &angle) != 2)
          continue;
        bool preliminary = false;
        KyrFilletBoneData* bone = boneOf(face, preliminary);
        if (bone != nullptr) {
          if (jointBones.Locate(bone)) {
            contacts.Append(face);
            // Counts faces, not bones: two such faces of one preliminary bone already give 2.
            if (preliminary) ++preliminaryContacts;
          } else if (!others.Locate(bone)) {
            others.Append(bone);
          }
          continue;
        }
        KyrBoneFillet* fillet = BoneFilletOf(_LiveBody, face);
        if (fillet == nullptr || seen.Locate(fillet)) continue;
        seen.Append(fillet);
        KyrFilletBoneData* trial = nullptr;
        CreateBoneDataFromBoneFillet(fillet, trial);
        if (trial != nullptr) trialBones.Append(trial);
      }
      // The piece is needed before the decision, as the crossing tests run against it. It
      // therefore has to be deleted further down if the joint is not kept.
      piece = new KyrGMLiveFilletCompleteSkeletonPiece(jointFaces);
      piece->AddFaces(contacts);
      KyrListPtrKyrDRepSeed pieces;
      pieces.Append(piece);
      KyrListPtrKyrFilletBoneData crossingOthers, crossingTrials;
      for (int k = 1; k <= others.Size(); ++k) {
        KyrListPtrKyrDRepSeed reported;
        // The last argument must be true: the only piece passed is a complete skeleton, and
        // without it KeepEdgeCrossing would return false for each bone.
        if (KeepEdgeCrossing(k, others, noFaces, pieces, reported, nullptr, 0, 0, true, true))
          crossingOthers.Append(others[k]);
      }
      for (int k = 1; k <= trialBones.Size(); ++k) {
        KyrListPtrKyrDRepSeed reported;
        if (KeepEdgeCrossing(k, trialBones, noFaces, pieces, reported, nullptr, 0, 0, true, true))
          crossingTrials.Append(trialBones[k]);
      }
      const bool mergeTriTangent = level >= KyrOrxVersionLevel_FilletRecog_MergeTritangentBones;
      // A single crossing bone that is tritangent, with no trial bone crossing, does not stand in
      // the way of a merge at this level.
      const bool triTangent = mergeTriTangent && crossingOthers.Size() == 1 &&
                              crossingTrials.Size() == 0 && crossingOthers[1]->IsTriTangent();
      bool decided = false;
      bool merged = false;
      auto tryMerge = [&](KyrFilletBoneData* a, KyrFilletBoneData* b) {
        // A failed merge leaves `decided` false, so the general rule further down still settles
        // the joint.
        decided = a != nullptr && b != nullptr && CreateNewFilletPieces(a, b, joint);
        merged = decided;
      };
      if ((crossingOthers.Size() == 0 && crossingTrials.Size() == 0) || triTangent) {
        if (n == 2) {
          // With two or more contact faces from preliminary bones the joint stays, and no merge is
          // attempted.
          if (preliminaryContacts >= 2) {
            keep = decided = true;
          } else {
            tryMerge(jointBones[1], jointBones[2]);
          }
        } else if (n == 1 && preliminaryContacts == 0 &&
                   level >= KyrOrxVersionLevel_FilletRecog_CompleteSkeleton_Robustness1 &&
                   jointBones[1] != nullptr &&
                   (IsBoneClosedOnJoint(jointBones[1], jointFaces) || triTangent ||
                    (mergeTriTangent && jointBones[1]->IsTriTangent()))) {
          // The same bone is passed twice: it meets the joint with both of its ends, or is treated
          // so in the tritangent case, and is to be joined to itself through the joint faces.
          tryMerge(jointBones[1], jointBones[1]);
        }
      }
      // The general rule. Two bones whose merge failed still form a joint; a single bone does so
      // only if a trial bone crosses. One bone crossed just by another known bone is not enough.
      if (!decided) keep = n >= 2 || (n == 1 && crossingTrials.Size() > 0);
      if (merged) keep = false;
    }
    if (keep) {
      // The sorter takes over the joint, and the slot is cleared so that the closing loop does not
      // delete it. The piece passes to the seeds in the same way; on the other branch both are
      // deleted here.
      _Joints.Append(joint);
      newJoints[j] = nullptr;
      if (piece != nullptr) RegisterCompleteSkeletonPiece(piece);
    } else {
      delete joint;
      newJoints[j] = nullptr;
      delete piece;
    }
    DeleteBones(trialBones);
  }
  for (KyrFilletJointData* joint : newJoints) delete joint;
  KyrFilletBoneData::RemoveDuplicateBones(_Bones);
  if (boneKey != 0) RemoveFaceAttributes(boneKey, nullptr);
  return status;
}

// Looks for pairs of joints with a small face squeezed between them, and makes each such pair one
// joint that includes that face. It returns 0 if at least one pair was merged, and otherwise the
// value `status` starts with.
long KyrGMLiveRibbonSorter::MergeJointsSharingInterferingFaces(
    KyrListPtrKyrFilletJointData& newJoints) {
  KyrListPtrKyrFace boneFaces, supportFaces;
  KyrFilletBoneData::GetAllBoneFaces(_Bones, boneFaces);
  for (KyrFilletBoneData* bone : _Bones) {
    if (bone == nullptr) continue;
    KyrListPtrKyrFace supports[2];
    bone->GetSupportFaces(supports[0], supports[1]);
    supportFaces.Append(supports[0]);
    supportFaces.Append(supports[1]);
  }
  KyrListPtrKyrFilletJointData all(newJoints);
  all.Append(_Joints);
  KyrGMTessformUtilities utilities(_Config);
  // One entry more than there are joints, so that rings[i] goes with the joint all[i], which
  // counts from 1; entry 0 is unused.
  std::vector<KyrListPtrKyrFace> rings(all.Size() + 1);
  for (int i = 1; i <= all.Size(); ++i) {
    if (all[i] == nullptr || _Body == nullptr) continue;
    KyrListPtrKyrFace faces, smooth;
    all[i]->GetJointFaces(faces);
    utilities.GetConnectedFacesProvidedSharpness(faces, *_Body, 2, smooth);
    // What remains is neither bone nor support: the faces around the joint that no bone accounts
    // for. The rings are taken once, before the first merge.
    for (KyrFace* face : smooth)
      if (!boneFaces.Locate(face) && !supportFaces.Locate(face)) rings[i].Append(face);
  }
  // The support faces of the bones of a joint.
  auto jointSupports = [](KyrFilletJointData* joint, KyrListPtrKyrFace& supports) {
    KyrListPtrKyrFilletBoneData bones;
    joint->GetBones(bones);
    for (KyrFilletBoneData* bone : bones) {
      if (bone == nullptr) continue;
      KyrListPtrKyrFace sides[2];
      bone->GetSupportFaces(sides[0], sides[1]);
      supports.Append(sides[0]);
      supports.Append(sides[1]);
    }
  };
  long status = static_cast<long>(0x80004005);
  for (int i = 1; i <= all.Size(); ++i)
    for (int j = i + 1; j <= all.Size(); ++j) {
      if (all[i] == nullptr || all[j] == nullptr) return status;
      for (KyrFace* face : rings[j]) {
        if (!rings[i].Locate(face) || !IsFaceWithinFilletRadiusRange(face)) continue;
        KyrListPtrKyrFace single, connected, smooth;
        single.Append(face);
        if (_Body != nullptr) {
          KyrGMTessformUtilities::GetConnectedFaces(single, *_Body, connected);
          utilities.GetConnectedFacesProvidedSharpness(single, *_Body, 2, smooth);
        }
        // The face must meet all its neighbours smoothly. With four neighbours of which three are
        // smooth, the sizes differ and the face is passed over.
        if (smooth.Size() != connected.Size()) continue;
        KyrListPtrKyrFace supportsI, supportsJ, facesI, facesJ;
        // Read anew for each face, because an earlier merge of the same pair has already changed
        // the faces and bones of both joints.
        jointSupports(all[i], supportsI);
        jointSupports(all[j], supportsJ);
        all[i]->GetJointFaces(facesI);
        all[j]->GetJointFaces(facesJ);
        bool glued = true;
        // Each neighbour must be a support of both joints or a face of one of them. A neighbour
        // that supports only one joint means the face leads somewhere else, and the joints stay
        // apart.
        for (KyrFace* h : smooth)
          if (!((supportsI.Locate(h) && supportsJ.Locate(h)) || facesI.Locate(h) ||
                facesJ.Locate(h)))
            glued = false;
        if (!glued) continue;
        MergeJoints(all[i], all[j], face, newJoints);
        status = 0;
      }
    }
  return status;
}

bool KyrGMLiveRibbonSorter::MergeJoints(KyrFilletJointData* first, KyrFilletJointData* second,
                                        KyrFace* face, KyrListPtrKyrFilletJointData& newJoints) {
  // The shared face comes first, then the faces of both joints. With shared face X and joints {A}
  // and {B}, the result is {X, A, B}; bones {1, 2} and {2, 3} become {1, 2, 3}.
  KyrListPtrKyrFace faces, firstFaces, secondFaces;
  faces.Append(face);
  first->GetJointFaces(firstFaces);
  second->GetJointFaces(secondFaces);
  KyrGMTessformUtilities::AppendWithoutDuplicates(faces, firstFaces);
  KyrGMTessformUtilities::AppendWithoutDuplicates(faces, secondFaces);
  KyrListPtrKyrFilletBoneData bones, secondBones;
  first->GetBones(bones);
  second->GetBones(secondBones);
  for (KyrFilletBoneData* bone : secondBones)
    if (!bones.Locate(bone)) bones.Append(bone);
  // Every copy of either joint, looked up before any change.
  KyrListPtrKyrFilletJointData copies;
  // Copies are recognised by their faces, and Reset changes those faces. Resetting during the
  // search would make later copies of the old joints unrecognisable.
  for (const KyrListPtrKyrFilletJointData* list : {&_Joints, &newJoints})
    for (KyrFilletJointData* joint : *list)
      if (joint != nullptr) {
        KyrListPtrKyrFilletJointData pair;
        pair.Append(first);
        pair.Append(second);
        KyrRawCollint same;
        joint->FindJointsWithSameFaces(pair, same);
        if (same.Size() > 0 && !copies.Locate(joint)) copies.Append(joint);
      }
  // Neither joint is deleted: both become equal, so pointers held by the caller stay valid until
  // DropRepeatedJoints runs.
  for (KyrFilletJointData* joint : copies) joint->Reset(faces, bones);
  return true;
}

// Puts the piece in place of every seed that shares a face with it. The piece is held by the
// sorter's lists afterwards, so the caller must not delete it.
void KyrGMLiveRibbonSorter::RegisterCompleteSkeletonPiece(
    KyrGMLiveFilletCompleteSkeletonPiece* piece) {
  if (piece == nullptr) return;
  KyrListPtrKyrFace faces;
  piece->GetRep(faces);
  for (int i = 1; i <= _Seeds.Size(); ++i) {
    KyrDRepSeed* seed = _Seeds[i];
    if (seed == nullptr) continue;
    KyrListPtrKyrFace seedFaces;
    seed->GetRep(seedFaces);
    if (!KyrGMTessformUtilities::HaveCommonElements(seedFaces, faces)) continue;
    // A ribbon about to be replaced first passes its context faces on to the piece; they would
    // otherwise be lost with the seed.
    if (seed->GetAsFilletRibbonPiece() != nullptr) {
      KyrListPtrKyrDRepSeed one;
      one.Append(seed);
      KyrListPtrKyrFace context, supports;
      GetJointContextFaces(one, context, supports);
      piece->AddFaces(context);
    }
    // The seed only leaves the list and is not deleted here. Clearing the slot and compacting
    // after the loop keeps the index right while it runs.
    _Seeds[i] = nullptr;
  }
  _Seeds.RemoveNulls();
  // Appended after the loop, so the piece is not compared with itself and thrown out.
  _Seeds.Append(piece);
  _CreatedSeeds.Append(piece);
}
