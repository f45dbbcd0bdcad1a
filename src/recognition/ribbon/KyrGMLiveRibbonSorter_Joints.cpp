// KyrGMLiveRibbonSorter: joint building and consolidation.
//
// Joint faces become joints: smooth skins of them, cut at newer levels into one group per piece
// or joint fillet manifold met, groups merging when they share border edges or one supports the
// other. Stepping bones lose the faces of a later step; bones and joints sharing one cell
// manifold end as one joint.

#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTolerance.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// One group of a joint skin: its faces, supports, border edges and convexity tag.
struct JointGroup {
  KyrListPtrKyrFace faces;
  // Crossing faces for a ribbon piece, the faces from GetFaces for a complete skeleton piece, and
  // empty for other pieces and for joint fillet manifolds. The second merge sweep compares these
  // with the other group's faces.
  KyrListPtrKyrFace supports;
  // Left empty for a group that must not take part in the first merge sweep.
  KyrListPtrKyrEdge borders;
  // Zero means no tag, which is compatible with any other tag.
  int convexity = 0;
};

void PaintBorders(const KyrListPtrKyrFace& faces, int red, int green, int blue) {
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
  for (KyrEdge* edge : borders)
    if (KyrOrxObject* impl = edge ? edge->GetImpl() : nullptr) impl->PutColor(red, green, blue);
}

}  // namespace

// Below the complex joint split level each smooth skin becomes one joint, and connected has no
// effect. From that level on a skin is divided into groups, the groups are merged, and either the
// groups or the whole skin become joints. New joints are appended to the caller's list, and the
// result is always 0.
int KyrGMLiveRibbonSorter::BuildJoints(const KyrListPtrKyrFace& faces,
                                       KyrListPtrKyrFilletJointData& joints, bool connected,
                                       bool colour) {
  const int level = Level();
  if (colour) PaintBorders(faces, 0, 15, 0);
  std::vector<KyrListPtrKyrFace> jointFaces;
  if (level < KyrOrxVersionLevel_FilletRecog_ComplexJointSplit) {
    KyrListPtrKyrFace input(faces);
    KyrListPtrListPOfKyrFace skins;
    TopologicalBasic::GetSmoothSkins(_Config, _Factory, input, _Body, skins);
    for (KyrListPtrKyrFace* skin : skins) {
      if (skin != nullptr) jointFaces.push_back(*skin);
      delete skin;
    }
  } else {
    // The same angle serves the frontier tests and the skin propagation, so groups are compared
    // with the tolerance their skin was built with.
    double angle = Tolerance().GetAngleTolerance();
    const bool forEveryone = level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_ForEveryone;
    const bool drop2 = level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2;
    // Joint fillet manifolds connected smoothly to the faces.
    const int key = KyrGiveUniqueAttributeKey();
    // Entry 0 is an empty placeholder, so that the index equals the number stored on the faces.
    // The first manifold found makes recordedManifolds.Size() 1, its faces are stored at
    // recorded[1], and they carry the attribute value 1.
    std::vector<KyrListPtrKyrFace> recorded(1);
    KyrListPtrKyrDeclarativeManifold recordedManifolds;
    KyrListPtrKyrFace extra;
    if (connected && _Body != nullptr && _LiveBody != nullptr) {
      KyrListPtrKyrFace around;
      KyrGMTessformUtilities::GetConnectedFaces(faces, *_Body, around);
      for (KyrFace* g : around) {
        KyrCellManifold* manifold = g ? _LiveBody->GetCellManifoldFromCell(g) : nullptr;
        KyrDeclarativeManifold* declarative =
            manifold ? manifold->GetDeclarativeManifold() : nullptr;
        if (declarative == nullptr || declarative->GetAsJointFillet() == nullptr ||
            recordedManifolds.Locate(declarative))
          continue;
        KyrListPtrKyrFace single;
        single.Append(g);
        // The manifold is recorded only after this test passes, so if one of its faces fails,
        // another of its faces met later in around can still bring it in.
        if (KyrGMTessformUtilities::GetFrontierContinuity(_Config, faces, single, false, &angle) !=
            2)
          continue;
        recordedManifolds.Append(declarative);
        KyrListPtrKyrFace manifoldFaces;
        KyrGMTessformUtilities::GetFaces(*declarative, manifoldFaces);
        recorded.push_back(manifoldFaces);
        KyrGMTessformUtilities::AppendWithoutDuplicates(extra, manifoldFaces);
        AssignFaceToIntAttribute(key, manifoldFaces, recordedManifolds.Size());
      }
    }
    KyrListPtrKyrFace all(faces);
    // The manifold faces take part in the skins, so that pieces can be joined to an existing joint
    // fillet in the merges below.
    KyrGMTessformUtilities::AppendWithoutDuplicates(all, extra);
    KyrListPtrListPOfKyrFace skins;
    KyrGMTessformUtilities::GetSmoothSkinsWithAnglePropagation(_Config, _Factory, all, _Body, angle,
                                                               skins);
    for (KyrListPtrKyrFace* skin : skins) {
      if (skin == nullptr) continue;
      std::vector<JointGroup> groups;
      KyrListPtrKyrDRepSeed seedsMet;
      std::vector<int> manifoldsMet;
      // Set when a piece's group has no support faces. Groups made from manifolds do not set it.
      bool unsupported = false;
      // The first face met of each piece opens a group for that piece. Other faces are then
      // checked for a recorded manifold, which also opens one group at most per skin. A face with
      // neither opens no group and is kept only if it belongs to another group's faces or the
      // whole skin becomes the joint.
      for (KyrFace* face : *skin) {
        KyrDRepSeed* seed = KyrDRepSeed::Locate(face, _Seeds);
        if (seed != nullptr && !seedsMet.Locate(seed)) {
          seedsMet.Append(seed);
          JointGroup group;
          // The group takes all the faces of the piece, not just those lying in this skin.
          seed->GetRep(group.faces);
          KyrGMLiveFilletRibbonPiece* ribbon = seed->GetAsFilletRibbonPiece();
          KyrGMLiveFilletCompleteSkeletonPiece* complete = seed->GetAsFilletCompleteSkeletonPiece();
          if (ribbon != nullptr) {
            ribbon->GetCrossingFaces(group.supports);
            group.convexity = ribbon->GetConvexity(_Body);
          } else if (complete != nullptr) {
            complete->GetFaces(group.supports);
          }
          // Borders are what allow a merge in the first sweep, so only spherical pieces, complete
          // skeleton pieces and ribbons of fillet type 2 get them here. The next step adds certain
          // other ribbons at the newest level.
          bool withBorders = seed->GetAsFilletSphericalPiece() != nullptr || complete != nullptr ||
                             (ribbon != nullptr && ribbon->GetFilletType() == 2);
          if (!withBorders && ribbon != nullptr && drop2) {
            KyrGMLiveFilletRadiusData radii;
            ribbon->GetRadiusData(radii);
            KyrIsoParameter iso;
            // The failure test comes first, so iso is read only when GetKind has succeeded. A kind
            // of zero is treated like a failure.
            const bool noKind = KyrFailed(radii.GetKind(iso)) || static_cast<int>(iso) == 0;
            KyrListPtrKyrFace supports[2];
            ribbon->GetSupportFaces(supports[0], supports[1]);
            supports[0].Append(supports[1]);
            const int isopar =
                KyrGMLiveFilletUtilities::GetCircularIsopar(group.faces, supports[0], _Config);
            // Both conditions are needed: a ribbon with a known kind, or with a circular isopar of
            // 1 or 2, stays without borders and can merge only in the second sweep.
            withBorders = noKind && isopar != 1 && isopar != 2;
          }
          if (withBorders) {
            KyrGMTessformUtilities::GetBorders(group.faces, group.borders, nullptr, 0, nullptr);
            if (ribbon != nullptr) {
              KyrGMFilletBorderAnalyzer* analyzer = nullptr;
              GetBorderAnalyzer(seed, false, analyzer, 0);
              // If no analyzer is available, the borders found above stand as they are.
              if (analyzer != nullptr) analyzer->GetTransEdges(group.borders);
            }
          }
          if (group.supports.Size() == 0) unsupported = true;
          groups.push_back(group);
          continue;
        }
        int n = 0;
        // The range check keeps the index inside recorded and off the placeholder at 0.
        if (GetIntAttribute(face, key, n) && n >= 1 && n < static_cast<int>(recorded.size())) {
          bool met = false;
          for (int m : manifoldsMet) met = met || m == n;
          if (met) continue;
          manifoldsMet.push_back(n);
          JointGroup group;
          group.faces = recorded[n];
          // Below this level the manifold group has neither borders nor supports, so it can merge
          // only when its faces are among the supports of another group.
          if (forEveryone)
            KyrGMTessformUtilities::GetBorders(group.faces, group.borders, nullptr, 0, nullptr);
          groups.push_back(group);
        }
      }
      // Two sweeps of merges: shared border edges, then one group supporting the other.
      std::vector<char> alive(groups.size(), 1);
      // Group a is merged into the later group b and marked dead, so the outer loop reaches the
      // enlarged group again in the same sweep. If groups 0 and 1 match and then 1 and 2 match, 0
      // goes into 1 and 1 goes into 2, leaving one group. The second sweep starts from the groups
      // the first one left alive.
      for (int sweep = 0; sweep < 2; ++sweep)
        for (size_t a = 0; a < groups.size(); ++a) {
          if (!alive[a]) continue;
          for (size_t b = a + 1; b < groups.size(); ++b) {
            if (!alive[b]) continue;
            JointGroup& ga = groups[a];
            JointGroup& gb = groups[b];
            // Required in both sweeps: groups whose frontier continuity is not 2 stay apart even
            // if they share borders or support each other.
            if (KyrGMTessformUtilities::GetFrontierContinuity(_Config, ga.faces, gb.faces, false,
                                                              &angle) != 2)
              continue;
            int tag = 0;
            if (sweep == 0) {
              if (!KyrGMTessformUtilities::HaveCommonElements(ga.borders, gb.borders)) continue;
              // Two different non-zero tags prevent the merge, while a zero gives way to the other
              // tag. Tags 1 and 2 stay apart; 1 and 0 merge and the result keeps 1.
              if (ga.convexity != gb.convexity && ga.convexity != 0 && gb.convexity != 0) continue;
              tag = ga.convexity != 0 ? ga.convexity : gb.convexity;
            } else {
              if (!KyrGMTessformUtilities::HaveCommonElements(ga.faces, gb.supports) &&
                  !KyrGMTessformUtilities::HaveCommonElements(gb.faces, ga.supports))
                continue;
            }
            KyrGMTessformUtilities::AppendWithoutDuplicates(gb.faces, ga.faces);
            KyrGMTessformUtilities::AppendWithoutDuplicates(gb.supports, ga.supports);
            gb.borders.Append(ga.borders);
            // In the second sweep tag is still 0, so the merged group loses its convexity. That
            // has no effect on later merges, as only the first sweep reads it.
            gb.convexity = tag;
            alive[a] = 0;
            // Group a no longer exists on its own, so it must not be compared with further groups.
            break;
          }
        }
      std::vector<KyrListPtrKyrFace> result;
      for (size_t g = 0; g < groups.size(); ++g) {
        if (!alive[g]) continue;
        // A group made up solely of faces from recorded manifolds is an existing joint fillet that
        // no piece outside those faces joined, so it gives no new joint.
        if (forEveryone) {
          bool onlyExtra = true;
          for (KyrFace* face : groups[g].faces)
            if (!extra.Locate(face)) onlyExtra = false;
          if (onlyExtra) continue;
        }
        if (colour) PaintBorders(groups[g].faces, 15, 0, 15);
        result.push_back(groups[g].faces);
      }
      // At the newest level the groups always replace the skin. Before that they do so only if
      // every piece had supports and either the level or the application value 6 allows it.
      // Otherwise the whole skin becomes one joint, including any manifold faces that were added
      // to it.
      if (drop2 || (!unsupported && (forEveryone || _DeclarativeApplication == 6)))
        jointFaces.insert(jointFaces.end(), result.begin(), result.end());
      else
        jointFaces.push_back(*skin);
      delete skin;
    }
    // The numbers stored on the faces are meaningful only together with recorded, which ends with
    // this block.
    RemoveFaceAttributes(key, nullptr);
  }
  for (const KyrListPtrKyrFace& list : jointFaces) joints.Append(new KyrFilletJointData(list));
  return 0;
}

// Of two preliminary bones, the one made last in a step: its faces are the step, which the bones
// and joints met on them keep out of their supports, as the joints' step faces.
void KyrGMLiveRibbonSorter::SortSteppingBones() {
  struct StepPair {
    // The faces of the bone made last are in second, those of the other bone in first.
    KyrListPtrKyrFace first, second;
  };
  std::vector<StepPair> pairs;
  for (int i = 1; i <= _PreliminaryBones.Size(); ++i)
    for (int j = i + 1; j <= _PreliminaryBones.Size(); ++j) {
      if (_PreliminaryBones[i] == nullptr || _PreliminaryBones[j] == nullptr) continue;
      KyrListPtrKyrFace faces[2], supports[2][2];
      for (int k = 0; k < 2; ++k) {
        KyrFilletBoneData* bone = _PreliminaryBones[k == 0 ? i : j];
        bone->GetBoneFaces(faces[k]);
        bone->GetSupportFaces(supports[k][0], supports[k][1]);
      }
      const int last = KyrGMLiveFilletUtilities::ComputeLastBoneDoneInStep(
          _Config, _Body, faces[0], supports[0], faces[1], supports[1], nullptr);
      // A result of 2 means bone j was made last and 1 means bone i was, so the lists are swapped
      // in the second case. Any other result records no pair.
      if (last == 2) pairs.push_back({faces[0], faces[1]});
      if (last == 1) pairs.push_back({faces[1], faces[0]});
    }
  if (pairs.empty()) return;
  const int boneKey = KyrGiveUniqueAttributeKey();
  const int jointKey = KyrGiveUniqueAttributeKey();
  // Each face is linked to its bone and its joint under separate keys, so the casts below know
  // which type a key holds. Bones and joints must not be replaced or deleted until the attributes
  // have been removed.
  AssignFaceToBoneDataAttribute(boneKey, _Bones);
  AssignFaceToJointDataAttribute(jointKey, _Joints);
  for (const StepPair& pair : pairs) {
    KyrListPtrKyrFilletBoneData bones, secondBones;
    KyrListPtrKyrFilletJointData joints, secondJoints;
    // Bones and joints are gathered from the faces of both sides, each once. Those met on the
    // second side are also kept separately, because they define the step.
    for (int side = 0; side < 2; ++side)
      for (KyrFace* face : side == 0 ? pair.first : pair.second) {
        auto* bone = static_cast<KyrFilletBoneData*>(GetObjectAttribute(face, boneKey));
        auto* joint = static_cast<KyrFilletJointData*>(GetObjectAttribute(face, jointKey));
        if (bone != nullptr && !bones.Locate(bone)) bones.Append(bone);
        if (joint != nullptr && !joints.Locate(joint)) joints.Append(joint);
        if (side == 1 && bone != nullptr && !secondBones.Locate(bone)) secondBones.Append(bone);
        if (side == 1 && joint != nullptr && !secondJoints.Locate(joint))
          secondJoints.Append(joint);
      }
    KyrListPtrKyrFace step;
    // The step consists of all faces of the final bones and joints met on the second side, which
    // can be more than the faces of the preliminary bone itself.
    KyrFilletBoneData::GetAllBoneFaces(secondBones, step);
    KyrFilletJointData::GetAllJointFaces(secondJoints, step);
    // This includes the step's own bones. Supports are read again for each pair, so a bone that
    // occurs in several pairs loses the faces of each step in turn. Its bone faces and the order
    // of its two sides are kept.
    for (KyrFilletBoneData* bone : bones) {
      KyrListPtrKyrFace faces, supports[2];
      bone->GetBoneFaces(faces);
      bone->GetSupportFaces(supports[0], supports[1]);
      for (int s = 0; s < 2; ++s) {
        KyrListPtrKyrFace kept;
        for (KyrFace* face : supports[s])
          if (!step.Locate(face)) kept.Append(face);
        supports[s] = kept;
      }
      bone->Reset(faces, supports[0], supports[1]);
    }
    for (KyrFilletJointData* joint : joints) joint->AddStepFaces(step);
  }
  RemoveFaceAttributes(boneKey, nullptr);
  RemoveFaceAttributes(jointKey, nullptr);
}

// For each cell manifold, the bones and joints holding its faces are looked up. If there is more
// than one holder, all are replaced by a single joint made from their combined faces. Without a
// live body there are no manifolds to compare and nothing changes.
void KyrGMLiveRibbonSorter::MergeBonesAndJointsSharingCellManifold() {
  if (_LiveBody == nullptr) return;
  KyrListPtrKyrFace all;
  KyrFilletBoneData::GetAllBoneFaces(_Bones, all);
  KyrFilletJointData::GetAllJointFaces(_Joints, all);
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(all, _LiveBody, manifolds);
  for (KyrCellManifold* manifold : manifolds) {
    if (manifold == nullptr) continue;
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(*manifold, faces);
    // A single face is not enough to be divided between holders.
    if (faces.Size() < 2) continue;
    KyrRawCollint bonePositions, jointPositions;
    for (KyrFace* face : faces) {
      const int bone = KyrFilletBoneData::FindBoneOfFace(face, _Bones);
      // Position 0 means not found, as positions are one-based. The bone is looked up first, so a
      // face held by both a bone and a joint counts for the bone only.
      if (bone != 0) {
        if (!bonePositions.Locate(bone)) bonePositions.Append(bone);
        continue;
      }
      const int joint = KyrFilletJointData::FindJointOfFace(face, _Joints);
      if (joint != 0 && !jointPositions.Locate(joint)) jointPositions.Append(joint);
    }
    const int nb = bonePositions.Size(), nj = jointPositions.Size();
    // With one holder or none there is nothing to merge. Two bones, or one bone and one joint, go
    // on.
    if ((nb == 1 && nj == 0) || (nb == 0 && nj == 1) || nb + nj == 0) continue;
    KyrListPtrKyrFace gathered;
    for (int k = 1; k <= nb; ++k) {
      // The reference lets the list entry itself be set to null below. Entries are not removed
      // inside the loop, as that would shift the positions collected above.
      KyrFilletBoneData*& bone = _Bones[bonePositions[k]];
      bone->GetBoneFaces(gathered);
      // _VariableBones can hold the same pointer, so every occurrence is taken out before the bone
      // is deleted; otherwise a dangling pointer would remain there.
      while (_VariableBones.RemoveValue(bone) != 0) {
      }
      delete bone;
      bone = nullptr;
    }
    for (int k = 1; k <= nj; ++k) {
      KyrFilletJointData*& joint = _Joints[jointPositions[k]];
      joint->GetJointFaces(gathered);
      delete joint;
      joint = nullptr;
    }
    // The nulls are removed only after both loops are done with their positions, and before the
    // next manifold searches the lists again.
    _Bones.RemoveNulls();
    _Joints.RemoveNulls();
    // The new joint also holds faces of the old bones and joints that lie outside this manifold.
    // Since _Joints is searched afresh for each manifold, a later manifold can merge this joint
    // again with others.
    _Joints.Append(new KyrFilletJointData(gathered));
  }
}
