// KyrGMLiveRibbonSorter: sphere treatment and joint faces on bone supports.

#include <cmath>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"

namespace {

// The spherical faces of the seeds with their radii: those of the fillet spherical pieces and,
// with `withType2`, those of the ribbon pieces of fillet type 2 (their constant radius).
void SphericalFaces(const KyrListPtrKyrDRepSeed& seeds, bool withType2, KyrListPtrKyrFace& faces,
                    std::vector<double>& radii) {
  // When a seed gives both a spherical piece and a ribbon piece, the spherical piece's radius
  // wins; the ribbon piece is looked at only when there is no spherical one.
  for (KyrDRepSeed* seed : seeds) {
    if (seed == nullptr) continue;
    double radius = 0.0;
    KyrGMLiveFilletRibbonPiece* ribbon = seed->GetAsFilletRibbonPiece();
    if (KyrGMLiveFilletSphericalPiece* sphere = seed->GetAsFilletSphericalPiece())
      radius = sphere->GetRadius();
    else if (withType2 && ribbon != nullptr && ribbon->GetFilletType() == 2)
      radius = ribbon->GetConstantRadius();
    else
      continue;
    KyrListPtrKyrFace own;
    seed->GetRep(own);
    // The two outputs grow together, so radii[k - 1] belongs to faces[k]. A face held by two seeds
    // keeps the radius of the first seed; appending it again would make its radius depend on which
    // entry is looked up.
    for (KyrFace* face : own)
      if (face != nullptr && !faces.Locate(face)) {
        faces.Append(face);
        radii.push_back(radius);
      }
  }
}

// The faces of `joint`, and those of them that are among the spherical faces `spherical`.
void JointFaces(KyrFilletJointData& joint, const KyrListPtrKyrFace& spherical,
                KyrListPtrKyrFace& faces, KyrListPtrKyrFace& sphericalHere) {
  // Matches are appended to `sphericalHere`, so callers pass a fresh list for each joint.
  joint.GetJointFaces(faces);
  for (KyrFace* face : faces)
    if (spherical.Locate(face)) sphericalHere.Append(face);
}

// The mean radius of the spherical faces of `group`, `radii` giving that of each face of
// `spherical`.
double MeanRadius(const KyrListPtrKyrFace& group, const KyrListPtrKyrFace& spherical,
                  const std::vector<double>& radii) {
  // Each face counts equally, whatever its size: radii 2.0 and 2.2 give 2.1. Lists count from 1
  // and the vector from 0, hence the - 1. The group must be non-empty and each of its faces must
  // be in `spherical`, or the index and the division have no meaning.
  double mean = 0.0;
  for (KyrFace* face : group) mean += radii[spherical.Locate(face) - 1];
  return mean / group.Size();
}

// The faces of `faces` that are not in `removed`, in their order.
KyrListPtrKyrFace Without(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& removed) {
  KyrListPtrKyrFace rest;
  for (KyrFace* face : faces)
    if (!removed.Locate(face)) rest.Append(face);
  return rest;
}

}  // namespace

// A spherical group of a joint stays in it when a bone of its radius continues it smoothly;
// a joint that loses groups is rebuilt from the rest.
void KyrGMLiveRibbonSorter::TreatSpheres() {
  KyrListPtrKyrFace spherical;
  std::vector<double> radii;
  SphericalFaces(_Seeds, false, spherical, radii);
  if (spherical.Size() == 0 || _Body == nullptr) return;
  // Rebuilt joints wait here until the loop ends. The loop reads _Joints.Size() at each turn, so
  // appending to _Joints directly would treat the new joints again.
  KyrListPtrKyrFilletJointData rebuilt;
  for (int j = 1; j <= _Joints.Size(); ++j) {
    KyrFilletJointData* joint = _Joints[j];
    if (joint == nullptr) continue;
    KyrListPtrKyrFace faces, sphericalHere;
    JointFaces(*joint, spherical, faces, sphericalHere);
    if (sphericalHere.Size() == 0) continue;
    KyrListPtrListPOfKyrFace groups;
    // The groups are heap lists that this method owns; each is deleted at the end of its turn
    // below.
    KyrGMTessformUtilities::GetGroupsOfConnexFaces(sphericalHere, *_Body, groups);
    KyrListPtrKyrFace removed;
    for (KyrListPtrKyrFace* group : groups) {
      const double mean = MeanRadius(*group, spherical, radii);
      KyrListPtrKyrFace around;
      KyrGMTessformUtilities::GetConnectedFaces(*group, *_Body, around);
      // One suitable bone around the group is enough. A group with no bone around it stays
      // unmarked and is removed like one whose bones do not fit.
      bool continued = false;
      for (KyrFace* face : around) {
        const int b = KyrFilletBoneData::FindBoneOfFace(face, _Bones);
        if (b == 0) continue;
        KyrFilletBoneData* bone = _Bones[b];
        double r = 0.0, r1 = 0.0, r2 = 0.0;
        bool radiusOk = false;
        // The bone's radius must lie within the length tolerance of the group's mean. With a
        // tolerance of 0.01 and a mean of 5.0, a bone of 5.005 fits and one of 5.02 does not.
        if (bone->GetConstantRadius(r)) radiusOk = std::abs(r - mean) <= _LengthTolerance;
        // With variable fillets authorized, a two-radius bone fits when either radius does: radii
        // 3.0 and 5.0 fit a mean of 5.0. The frontier between the bone and the group is then
        // tested as well; without that authorization the radius alone decides.
        if (_VariableFilletAuthorized) {
          if (!radiusOk && bone->GetTwoRadii(r1, r2))
            radiusOk =
                std::abs(r1 - mean) <= _LengthTolerance || std::abs(r2 - mean) <= _LengthTolerance;
          if (radiusOk) {
            KyrListPtrKyrFace boneFaces;
            bone->GetBoneFaces(boneFaces);
            radiusOk = KyrGMTessformUtilities::GetFrontierContinuity(_Config, boneFaces, *group,
                                                                     false, nullptr) == 2;
          }
        }
        if (radiusOk) {
          continued = true;
          break;
        }
      }
      if (!continued) removed.Append(*group);
      delete group;
    }
    if (removed.Size() == 0) continue;
    // `faces` is a separate list filled before the joint is deleted, so it can still be used to
    // build the replacement.
    BuildJoints(Without(faces, removed), rebuilt, false, false);
    delete joint;
    // The slot is set to null rather than taken out, so the positions of the joints still to visit
    // do not shift.
    _Joints[j] = nullptr;
  }
  _Joints.RemoveNulls();
  _Joints.Append(rebuilt);
}

// A spherical group of a joint either becomes part of the bone that runs through it, links two
// bones into one, or leaves the joint. The faces' bones, joints and seeds are found through the
// sorter's lists rather than through face tags: a face belongs to one of each at most.
void KyrGMLiveRibbonSorter::TreatSpheresAdvanced() {
  KyrListPtrKyrFace spherical;
  std::vector<double> radii;
  SphericalFaces(_Seeds, true, spherical, radii);
  if (spherical.Size() == 0 || _Body == nullptr) return;
  const int level = Level();
  const double angle = Tolerance().GetAngleTolerance();
  const double merge = KyrRecognizerContext::GetMergeTol(_Config, _Factory, _RecognizerContext);
  const bool cfr = level >= KyrOrxVersionLevel_FilletRecog_CFR_Robustness;
  // Bones created here from bone fillets of the live body are kept for the whole run of the
  // method, so that a later face of the same bone finds the existing record. They never enter
  // _Bones and are deleted at the end.
  KyrListPtrKyrFilletBoneData temporary;
  KyrListPtrKyrFilletJointData rebuilt;
  auto transEdgesOf = [](KyrGMFilletBorderAnalyzer* analyzer) {
    KyrListPtrKyrEdge trans;
    if (analyzer != nullptr) analyzer->GetTransEdges(trans);
    return trans;
  };
  // An empty `edges` list passes. Together with the helper above, a null analyzer therefore
  // accepts a neighbour only if it shares no edge with the group.
  auto allIn = [](const KyrListPtrKyrEdge& edges, const KyrListPtrKyrEdge& among) {
    for (KyrEdge* edge : edges)
      if (!among.Locate(edge)) return false;
    return true;
  };
  // Every reference in _Bones and _VariableBones is cleared before the record is deleted, so
  // neither list keeps a dangling pointer. The _Bones slots stay null until the loop over the
  // joints ends, which keeps bone positions steady.
  auto deleteBone = [&](KyrFilletBoneData* bone) {
    for (int b = 1; b <= _Bones.Size(); ++b)
      if (_Bones[b] == bone) _Bones[b] = nullptr;
    while (_VariableBones.RemoveValue(bone) != 0) {
    }
    delete bone;
  };
  for (int j = 1; j <= _Joints.Size(); ++j) {
    KyrFilletJointData* joint = _Joints[j];
    if (joint == nullptr) continue;
    KyrListPtrKyrFace faces, sphericalHere;
    JointFaces(*joint, spherical, faces, sphericalHere);
    if (sphericalHere.Size() == 0) continue;
    // A joint made only of spherical faces can be absorbed into bones; in a mixed joint the only
    // question is whether each group stays.
    const bool allSphere = sphericalHere.Size() == faces.Size();
    // An all-spherical joint is handled as one group, connected or not. Its list is allocated so
    // that the same delete serves both branches.
    KyrListPtrListPOfKyrFace groups;
    if (allSphere)
      groups.Append(new KyrListPtrKyrFace(sphericalHere));
    else
      KyrGMTessformUtilities::GetGroupsOfConnexFaces(sphericalHere, *_Body, groups);
    KyrListPtrKyrFace removed;
    for (KyrListPtrKyrFace* group : groups) {
      const double mean = MeanRadius(*group, spherical, radii);
      KyrListPtrKyrFace around;
      KyrGMTessformUtilities::GetConnectedFaces(*group, *_Body, around);
      KyrListPtrKyrFilletBoneData recorded;
      std::vector<char> good;
      bool crossing = false;
      for (KyrFace* n : around) {
        // The search stops once the outcome is settled. For an all-spherical joint a third bone
        // rules out any merge; for a mixed joint one bone or one crossing piece is enough to keep
        // the group.
        if (recorded.Size() > 2 || (!allSphere && (crossing || recorded.Size() > 0))) break;
        KyrListPtrKyrFace single;
        single.Append(n);
        if (KyrGMTessformUtilities::GetFrontierContinuity(_Config, *group, single, !cfr, &angle) !=
            2)
          continue;
        // The sorter's own bones are searched first, then the temporary ones, and only then is a
        // record created, so one bone fillet does not yield a new record for each of its faces.
        KyrFilletBoneData* bone = nullptr;
        bool own = false;
        if (const int b = KyrFilletBoneData::FindBoneOfFace(n, _Bones)) {
          bone = _Bones[b];
          own = true;
        } else if (const int t = KyrFilletBoneData::FindBoneOfFace(n, temporary)) {
          bone = temporary[t];
        } else if (_LiveBody != nullptr) {
          KyrDeclarativeManifold* declarative = _LiveBody->GetDeclarativeManifoldFromCell(n);
          KyrBoneFillet* fillet = declarative ? declarative->GetAsBoneFillet() : nullptr;
          if (fillet != nullptr) {
            CreateBoneDataFromBoneFillet(fillet, bone);
            if (bone != nullptr) temporary.Append(bone);
          }
        }
        // Without a bone, a neighbour can still hold the group in a mixed joint: it must be a
        // joint face carried by a ribbon piece whose edges shared with the group are all among
        // that piece's trans edges.
        if (bone == nullptr) {
          if (allSphere || KyrFilletJointData::FindJointOfFace(n, _Joints) == 0) continue;
          KyrDRepSeed* seed = KyrDRepSeed::Locate(n, _Seeds);
          if (seed == nullptr || seed->GetAsFilletRibbonPiece() == nullptr) continue;
          KyrGMFilletBorderAnalyzer* analyzer = nullptr;
          GetBorderAnalyzer(seed, false, analyzer, 0);
          if (analyzer == nullptr) continue;
          KyrListPtrKyrFace seedFaces;
          seed->GetRep(seedFaces);
          KyrListPtrKyrEdge shared;
          KyrGMTessformUtilities::GetCommonBoundingEdges(seedFaces, *group, shared);
          if (allIn(shared, transEdgesOf(analyzer))) crossing = true;
          continue;
        }
        KyrListPtrKyrFace boneFaces;
        bone->GetBoneFaces(boneFaces);
        KyrListPtrKyrEdge shared;
        KyrGMTessformUtilities::GetCommonBoundingEdges(boneFaces, *group, shared);
        KyrGMFilletBorderAnalyzer* analyzer = nullptr;
        GetBoneBorderAnalyzer(bone, analyzer, nullptr, nullptr, nullptr, nullptr, 0);
        // A bone reached through several of its faces is recorded once, so the size of `recorded`
        // counts distinct bones.
        if (!allIn(shared, transEdgesOf(analyzer)) || recorded.Locate(bone)) continue;
        bool isGood = false;
        // Only a bone of _Bones can be good. A temporary bone is still recorded, and so blocks the
        // merge below; this keeps Reset and deleteBone away from records that `temporary` owns.
        if (allSphere && own) {
          auto match = [&](double r) {
            return level < KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision
                       ? std::abs(r - mean) <= merge
                       : KyrGMLiveFilletUtilities::RadiiMatch(_Config, _Factory, _RecognizerContext,
                                                              r, mean);
          };
          double r = 0.0, r1 = 0.0, r2 = 0.0;
          bool radiusOk = bone->GetConstantRadius(r) && match(r);
          if (!radiusOk && _VariableFilletAuthorized && bone->GetTwoRadii(r1, r2))
            radiusOk = match(r1) || match(r2);
          // The ends of the shared edges must meet both sided tracks, which means that the contact
          // reaches from one side of the bone to the other. A contact touching one track only is
          // not good, even with a matching radius.
          KyrListPtrKyrEdge sided[2];
          KyrListPtrKyrVertex sidedVertices[2];
          if (analyzer != nullptr) analyzer->GetSidedTrackEdges(sided, &sidedVertices);
          KyrListPtrKyrVertex ends;
          if (shared.Size() > 0) KyrGMTessformUtilities::GetVerticesFromEdges(shared, ends);
          isGood = radiusOk && KyrGMTessformUtilities::HaveCommonElements(ends, sidedVertices[0]) &&
                   KyrGMTessformUtilities::HaveCommonElements(ends, sidedVertices[1]);
        }
        // A bone that is not good is recorded too, so `good` stays parallel to `recorded` and one
        // bad bone prevents the merge.
        recorded.Append(bone);
        good.push_back(isGood ? 1 : 0);
      }

      // With no bone recorded, the group leaves an all-spherical joint, and leaves a mixed one
      // unless a piece crosses. With a bone recorded, a mixed joint keeps it; an all-spherical
      // joint gives it up only if the one or two bones can take it over.
      bool takeOut = false;
      if (recorded.Size() == 0) {
        takeOut = allSphere || !crossing;
      } else if (allSphere && recorded.Size() <= 2) {
        bool allGood = true;
        for (char g : good) allGood = allGood && g;
        if (allGood) {
          // `parts` counts the separate patches where the recorded bones meet the group smoothly.
          // One bone ending at the sphere gives 1; two bones on opposite sides, or one bone
          // returning to it, give 2.
          KyrListPtrKyrFace smooth, touching;
          KyrGMTessformUtilities utilities(_Config);
          utilities.GetConnectedFacesProvidedSharpness(*group, *_Body, 2, smooth);
          KyrListPtrKyrFace recordedFaces;
          KyrFilletBoneData::GetAllBoneFaces(recorded, recordedFaces);
          for (KyrFace* face : smooth)
            if (recordedFaces.Locate(face)) touching.Append(face);
          KyrListPtrListPOfKyrFace parts;
          KyrGMTessformUtilities::GetGroupsOfConnexFaces(touching, *_Body, parts);
          const int t = parts.Size();
          for (KyrListPtrKyrFace* part : parts) delete part;
          KyrFilletBoneData* first = recorded[1];
          // For a single bone touching twice, `second` is the same record as `first`, so the merge
          // below also handles a bone that closes on itself.
          KyrFilletBoneData* second = recorded.Size() == 2 ? recorded[2] : recorded[1];
          double r = 0.0;
          // The sphere ends a single bone of one radius: the bone takes the group's faces and
          // keeps its supports, which are read before Reset replaces its contents.
          if (t == 1 && recorded.Size() == 1 && first->GetRadiusCount() == 1) {
            KyrListPtrKyrFace boneFaces, sides[2];
            first->GetBoneFaces(boneFaces);
            first->GetSupportFaces(sides[0], sides[1]);
            KyrGMTessformUtilities::AppendWithoutDuplicates(boneFaces, *group);
            first->Reset(boneFaces, sides[0], sides[1]);
            takeOut = true;
          } else if (t == 2) {
            // A two-radius bone touching the group at both ends is deleted, and the group stays in
            // the joint because `takeOut` remains false.
            if (recorded.Size() == 1 && first->GetRadiusCount() == 2) {
              deleteBone(first);
            } else if (first->GetConstantRadius(r) && second->GetConstantRadius(r)) {
              KyrListPtrKyrFace mergedFaces, side0, side1;
              if (CanMergeBonesThroughJoint(first, second, *group, mergedFaces, side0, side1)) {
                // The first record survives with the merged faces and supports. The second is
                // deleted only if it is a different record; otherwise the bone just reset would be
                // destroyed.
                first->Reset(mergedFaces, side0, side1);
                if (second != first) deleteBone(second);
                takeOut = true;
              }
            }
          }
        }
      }
      if (takeOut) removed.Append(*group);
      delete group;
    }
    if (removed.Size() == 0) continue;
    // An all-spherical joint has a single group, so removing it leaves no faces to rebuild from. A
    // mixed joint of five faces losing two is rebuilt from the other three.
    if (!allSphere) {
      BuildJoints(Without(faces, removed), rebuilt, false, false);
    }
    delete joint;
    _Joints[j] = nullptr;
  }
  _Joints.RemoveNulls();
  _Joints.Append(rebuilt);
  _Bones.RemoveNulls();
  DeleteBones(temporary);
}

// Joint faces leave the supports of the bones, except the faces crossed by the bone's pieces
// at newer levels or for a paired bone.
void KyrGMLiveRibbonSorter::RemoveJointFacesFromBoneSupports() {
  KyrListPtrKyrFace jointFaces;
  KyrFilletJointData::GetAllJointFaces(_Joints, jointFaces);
  const int level = Level();
  for (KyrFilletBoneData* bone : _Bones) {
    if (bone == nullptr) continue;
    KyrListPtrKyrFace faces, supports[2];
    bone->GetBoneFaces(faces);
    bone->GetSupportFaces(supports[0], supports[1]);
    KyrListPtrKyrDRepSeed holders;
    KyrDRepSeed::GetAllPieces(_Seeds, faces, holders);
    // One paired ribbon piece marks the whole bone as paired, and then the joined faces of all its
    // ribbon pieces are spared.
    bool paired = false;
    if (level >= KyrOrxVersionLevel_FilletRecog_UseFacePairing)
      for (KyrDRepSeed* seed : holders)
        if (seed->GetAsFilletRibbonPiece() != nullptr && IsPairedPiece(seed)) paired = true;
    KyrListPtrKyrFace spared;
    if (level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2 || paired)
      for (KyrDRepSeed* seed : holders)
        if (KyrGMLiveFilletRibbonPiece* ribbon = seed->GetAsFilletRibbonPiece()) {
          KyrListPtrKyrFace crossed;
          ribbon->GetJoinedFaces(crossed);
          spared.Append(crossed);
        }
    bool changed = false;
    // With supports A and B, where B is a joint face, the side becomes A alone, or stays A and B
    // if B is spared. A side may end up empty; RunSteps afterwards deletes bones with both sides
    // empty, unless its settings keep them.
    for (int s = 0; s < 2; ++s) {
      KyrListPtrKyrFace kept;
      for (KyrFace* face : supports[s])
        if (jointFaces.Locate(face) && !spared.Locate(face))
          changed = true;
        else
          kept.Append(face);
      supports[s] = kept;
    }
    // Bones that lost no support are not reset.
    if (changed) bone->Reset(faces, supports[0], supports[1]);
  }
}
