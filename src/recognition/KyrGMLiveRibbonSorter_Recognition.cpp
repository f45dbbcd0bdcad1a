// KyrGMLiveRibbonSorter: bone and joint recognition

#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxVersionLevels.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"

namespace {

// Appends each seed of `from` that `to` does not hold yet.
void AppendNew(KyrListPtrKyrDRepSeed& to, const KyrListPtrKyrDRepSeed& from) {
  for (KyrDRepSeed* seed : from)
    if (seed != nullptr && !to.Locate(seed)) to.Append(seed);
}

// The seeds of `list`, each once, in order.
void RemoveDuplicates(KyrListPtrKyrDRepSeed& list) {
  KyrListPtrKyrDRepSeed unique;
  AppendNew(unique, list);
  list = unique;
}

}  // namespace

// The single pass: what lies on the supports of each piece decides first; the edge-crossing
// test against the bones met then makes joint pieces of the undecided pieces that cross a bone.
void KyrGMLiveRibbonSorter::RecognizeBonesAndJoints(const KyrListPtrKyrDRepSeed& working,
                                                    KyrListPtrKyrDRepSeed& constantBones,
                                                    KyrListPtrKyrDRepSeed& variableBones,
                                                    KyrListPtrKyrDRepSeed& joints,
                                                    KyrListPtrKyrDRepSeed& chamfers,
                                                    KyrListPtrKyrDRepSeed& skeletons) {
  if (working.Size() == 0) return;
  const KyrListPtrKyrDRepSeed none;
  KyrListPtrKyrDRepSeed setAside, rest;
  SplitPiecesByNeighbourRadius(working, none, setAside, rest);
  KyrListPtrKyrDRepSeed undecided(setAside);

  const int keyA = KyrGiveUniqueAttributeKey();
  AssignFaceToPieceAttribute(keyA, rest);
  const int keyB = KyrGiveUniqueAttributeKey();
  const int keyC = KyrGiveUniqueAttributeKey();

  // Classification by supports.
  KyrListPtrKyrDRepSeed freePieces, joined, chamferPieces;
  KyrListPtrKyrBoneFillet bonesMet;
  KyrListPtrKyrJointFillet jointsMet;
  {
    KyrListPtrKyrDRepSeed freeConstant, freeVariable, found, foundSkeletons;
    const KyrListPtrKyrBoneFillet ignored;
    ClassifyPiecesBySupports(rest, keyA, keyB, keyC, ignored, freeConstant, freeVariable, joined,
                             found, foundSkeletons, chamferPieces, bonesMet, jointsMet);
    freePieces.Append(freeConstant);
    freePieces.Append(freeVariable);
    undecided.Append(found);
  }
  RemoveDuplicates(freePieces);
  RemoveDuplicates(joined);
  RemoveDuplicates(undecided);

  // The bones of the manifolds met, then the preliminary bones.
  KyrListPtrKyrFilletBoneData temporary;
  CreateBoneDataFromBoneFillets(bonesMet, temporary);
  for (KyrJointFillet* jointFillet : jointsMet)
    if (jointFillet != nullptr) CreateBonesOfJointFillet(jointFillet, temporary, false);
  KyrListPtrKyrFilletBoneData bones(temporary);
  bones.Append(_PreliminaryBones);

  // Crossings of the joined and undecided pieces.
  KyrListPtrKyrDRepSeed tested(joined);
  tested.Append(undecided);
  KyrListPtrKyrDRepSeed validated, dropped;
  {
    const int keyD = KyrGiveUniqueAttributeKey();
    const int keyE = KyrGiveUniqueAttributeKey();
    AssignFaceToPieceAttribute(keyD, tested);
    AssignFaceToPieceAttribute(keyE, none);
    KyrListPtrKyrFace testedFaces;
    KyrDRepSeed::GetAllReps(tested, testedFaces);
    for (int i = 1; i <= bones.Size(); ++i) {
      KyrListPtrKyrDRepSeed reported, objects;
      if (KeepEdgeCrossing(i, bones, testedFaces, tested, reported, &objects, keyD, keyE, true,
                           false)) {
        validated.Append(reported);
        dropped.Append(objects);
      }
    }
    RemoveFaceAttributes(keyD, nullptr);
    RemoveFaceAttributes(keyE, nullptr);
  }
  AppendNew(joined, validated);
  {
    KyrListPtrKyrDRepSeed kept;
    for (KyrDRepSeed* seed : undecided)
      if (!validated.Locate(seed) && !dropped.Locate(seed)) kept.Append(seed);
    undecided = kept;
  }
  for (KyrDRepSeed* seed : undecided) {
    if (seed == nullptr) continue;
    if (seed->GetAsFilletRibbonPiece() != nullptr)
      freePieces.Append(seed);
    else if (seed->GetAsFilletCompleteSkeletonPiece() != nullptr)
      skeletons.Append(seed);
  }

  // Second classification with the free and joined pieces tagged.
  AssignFaceToPieceAttribute(keyB, freePieces);
  AssignFaceToPieceAttribute(keyC, joined);
  {
    KyrListPtrKyrDRepSeed freeConstant, freeVariable, nowJoined, found, foundSkeletons, found2;
    KyrListPtrKyrBoneFillet met;
    KyrListPtrKyrJointFillet jointsMet2;
    const KyrListPtrKyrBoneFillet ignored;
    ClassifyPiecesBySupports(rest, keyA, keyB, keyC, ignored, freeConstant, freeVariable,
                             nowJoined, found, foundSkeletons, found2, met, jointsMet2);
    for (KyrDRepSeed* seed : nowJoined) {
      for (int i = 1; i <= freePieces.Size(); ++i)
        if (freePieces[i] == seed) freePieces[i] = nullptr;
      if (seed != nullptr && !joined.Locate(seed)) joined.Append(seed);
    }
  }

  // A cell manifold shared by a joint piece and free pieces makes them all joint pieces.
  if (Level() >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
    KyrListPtrKyrFace workingFaces;
    KyrDRepSeed::GetAllReps(working, workingFaces);
    KyrListPtrKyrCellManifold manifolds;
    KyrGMTessformUtilities::GetCellManifolds(workingFaces, _LiveBody, manifolds);
    for (KyrCellManifold* manifold : manifolds) {
      if (manifold == nullptr) continue;
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(*manifold, faces);
      if (faces.Size() <= 1) continue;
      bool hasJoint = false;
      KyrListPtrKyrDRepSeed freeHere;
      for (KyrFace* face : faces) {
        auto* seed = static_cast<KyrDRepSeed*>(GetObjectAttribute(face, keyA));
        if (seed == nullptr) continue;
        if (joined.Locate(seed)) hasJoint = true;
        if (freePieces.Locate(seed) && !freeHere.Locate(seed)) freeHere.Append(seed);
      }
      if (!hasJoint) continue;
      for (KyrDRepSeed* seed : freeHere) {
        for (int i = 1; i <= freePieces.Size(); ++i)
          if (freePieces[i] == seed) freePieces[i] = nullptr;
        if (!joined.Locate(seed)) joined.Append(seed);
      }
    }
  }
  freePieces.RemoveNulls();

  joints.Append(joined);
  chamfers.Append(chamferPieces);
  for (KyrDRepSeed* seed : freePieces) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr || setAside.Locate(seed)) continue;
    (piece->IsConstant() ? constantBones : variableBones).Append(seed);
  }
  RemoveFaceAttributes(keyA, nullptr);
  RemoveFaceAttributes(keyB, nullptr);
  RemoveFaceAttributes(keyC, nullptr);
  DeleteBones(temporary);
}

int KyrGMLiveRibbonSorter::RecognizeBonesAndJointsIteration(
    const KyrListPtrKyrDRepSeed& /*working*/, KyrListPtrKyrDRepSeed& /*bones*/,
    KyrListPtrKyrDRepSeed& /*setAside*/, KyrListPtrKyrDRepSeed& /*variableBones*/,
    KyrListPtrKyrDRepSeed& /*joints*/, KyrListPtrKyrDRepSeed& /*chamfers*/,
    KyrListPtrKyrDRepSeed& /*newBones*/, KyrListPtrKyrDRepSeed& /*newVariableBones*/,
    KyrListPtrKyrDRepSeed& /*newJoints*/, KyrListPtrKyrDRepSeed& /*newChamfers*/,
    KyrListPtrKyrBoneFillet& /*ignoredBones*/, KyrListPtrKyrDRepSeed*& /*cache*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::RecognizeBonesAndJointsIteration");
}

void KyrGMLiveRibbonSorter::SaveSortedFaces(const KyrListPtrKyrDRepSeed& /*working*/,
                                            const KyrListPtrKyrDRepSeed& /*bones*/,
                                            const KyrListPtrKyrDRepSeed& /*joints*/,
                                            const KyrListPtrKyrDRepSeed& /*freeConstant*/,
                                            const KyrListPtrKyrDRepSeed& /*joined*/,
                                            const KyrListPtrKyrDRepSeed& /*setAside*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SaveSortedFaces");
}
