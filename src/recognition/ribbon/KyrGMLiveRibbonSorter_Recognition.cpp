// KyrGMLiveRibbonSorter: bone and joint recognition

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVq_NOrx.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveFilletPortion.h"

namespace {

// Appends each seed of `from` that `to` does not hold yet.
void AppendNew(KyrListPtrKyrDRepSeed& to, const KyrListPtrKyrDRepSeed& from) {
  // The search covers what was just appended, so duplicates within `from` are dropped as well as
  // nulls.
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
  // The pieces set aside skip the classification by supports and go straight to the undecided
  // ones.
  SplitPiecesByNeighbourRadius(working, none, setAside, rest);
  KyrListPtrKyrDRepSeed undecided(setAside);

  const int keyA = KyrGiveUniqueAttributeKey();
  // Only keyA is assigned at first. keyB and keyC get their pieces after the crossing test, so the
  // first classification runs without free or joined pieces tagged.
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
  // A combined list for the crossing test. Only the bones in `temporary` belong to this call and
  // are deleted at its end; the preliminary bones are the sorter's and must survive.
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
    // Assigned from an empty list, so no piece is tagged under this key.
    AssignFaceToPieceAttribute(keyE, none);
    KyrListPtrKyrFace testedFaces;
    KyrDRepSeed::GetAllReps(tested, testedFaces);
    for (int i = 1; i <= bones.Size(); ++i) {
      KyrListPtrKyrDRepSeed reported, objects;
      if (KeepEdgeCrossing(i, bones, testedFaces, tested, reported, &objects, keyD, keyE, true,
                           false)) {
        // Results count only when the test reports a crossing; otherwise both local lists are
        // discarded.
        validated.Append(reported);
        dropped.Append(objects);
      }
    }
    RemoveFaceAttributes(keyD, nullptr);
    RemoveFaceAttributes(keyE, nullptr);
  }
  // Validated pieces become joint pieces. A dropped piece merely leaves the undecided ones, so a
  // joined piece that was dropped stays joined.
  AppendNew(joined, validated);
  {
    KyrListPtrKyrDRepSeed kept;
    for (KyrDRepSeed* seed : undecided)
      if (!validated.Locate(seed) && !dropped.Locate(seed)) kept.Append(seed);
    undecided = kept;
  }
  // What no bone crosses is settled by its kind: ribbon pieces become free and complete skeletons
  // go to the output.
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
    // Only the joined list of this second run is used. It catches pieces that turn into joint
    // pieces once their neighbours' status is tagged.
    ClassifyPiecesBySupports(rest, keyA, keyB, keyC, ignored, freeConstant, freeVariable, nowJoined,
                             found, foundSkeletons, found2, met, jointsMet2);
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
      // Each face names at most one piece under the key, so a single face cannot bring two pieces
      // together.
      if (faces.Size() <= 1) continue;
      bool hasJoint = false;
      KyrListPtrKyrDRepSeed freeHere;
      for (KyrFace* face : faces) {
        // keyA was assigned from `rest`, not from the pieces set aside.
        auto* seed = static_cast<KyrDRepSeed*>(GetObjectAttribute(face, keyA));
        if (seed == nullptr) continue;
        if (joined.Locate(seed)) hasJoint = true;
        if (freePieces.Locate(seed) && !freeHere.Locate(seed)) freeHere.Append(seed);
      }
      // With pieces P1 joined and P2 and P3 free on one manifold, P2 and P3 both move. As `joined`
      // grows, a later manifold holding P2 then counts as having a joint piece too.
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
    // Pieces set aside may have been free for the second classification, but they are not reported
    // as bones.
    if (piece == nullptr || setAside.Locate(seed)) continue;
    (piece->IsConstant() ? constantBones : variableBones).Append(seed);
  }
  RemoveFaceAttributes(keyA, nullptr);
  RemoveFaceAttributes(keyB, nullptr);
  RemoveFaceAttributes(keyC, nullptr);
  // Must come after the crossing test, which reads these bones through the combined list.
  DeleteBones(temporary);
}

// One iteration of the older pass: pieces are classified by what lies on their supports, bones
// are built from the free pieces, and the pieces crossing a bone become joint pieces; the
// crossing results are kept in the caller's cache between iterations.
int KyrGMLiveRibbonSorter::RecognizeBonesAndJointsIteration(
    const KyrListPtrKyrDRepSeed& working, KyrListPtrKyrDRepSeed& bones,
    KyrListPtrKyrDRepSeed& setAside, KyrListPtrKyrDRepSeed& variableBones,
    KyrListPtrKyrDRepSeed& joints, KyrListPtrKyrDRepSeed& chamfers, KyrListPtrKyrDRepSeed& newBones,
    KyrListPtrKyrDRepSeed& newVariableBones, KyrListPtrKyrDRepSeed& newJoints,
    KyrListPtrKyrDRepSeed& newChamfers, KyrListPtrKyrBoneFillet& ignoredBones,
    KyrListPtrKyrDRepSeed*& cache) {
  (void)chamfers;
  newBones.RemoveAll();
  newJoints.RemoveAll();
  newChamfers.RemoveAll();
  // Without a configuration the level is 0, which leaves out the two level-dependent additions to
  // the crossing test further down.
  const int radiusLevel = _Config ? _Config->GetOrxLevel("RibbonSorter_GetRadius") : 0;
  const int k1 = KyrGiveUniqueAttributeKey();
  const int k2 = KyrGiveUniqueAttributeKey();
  const int k3 = KyrGiveUniqueAttributeKey();
  // The keys play the parts of keyA, keyB and keyC in the single pass, but bones and joints are
  // known from earlier iterations and are tagged at once.
  AssignFaceToPieceAttribute(k1, working);
  AssignFaceToPieceAttribute(k2, bones);
  AssignFaceToPieceAttribute(k3, joints);
  // Each return from here on has to call this, or the tags of this iteration stay on the faces.
  auto removeKeys = [&]() {
    RemoveFaceAttributes(k1, nullptr);
    RemoveFaceAttributes(k2, nullptr);
    RemoveFaceAttributes(k3, nullptr);
  };

  KyrListPtrKyrDRepSeed aside, rest;
  SplitPiecesByNeighbourRadius(working, setAside, aside, rest);
  // `aside` holds this iteration's pieces, `setAside` those of all iterations so far.
  AppendNew(setAside, aside);
  KyrListPtrKyrDRepSeed undecided(aside);
  KyrListPtrKyrDRepSeed freeConstant, freeVariable, joined, skeletons, chamferPieces;
  KyrListPtrKyrBoneFillet bonesMet;
  KyrListPtrKyrJointFillet jointsMet;
  ClassifyPiecesBySupports(rest, k1, k2, k3, ignoredBones, freeConstant, freeVariable, joined,
                           undecided, skeletons, chamferPieces, bonesMet, jointsMet);

  // Bones of the manifolds met and of the free pieces.
  KyrListPtrKyrFilletBoneData trial;
  CreateBoneDataFromBoneFillets(bonesMet, trial);
  // Recorded after the classification, so that these bones are passed as ignored from the next
  // iteration on.
  for (KyrBoneFillet* fillet : bonesMet)
    if (!ignoredBones.Locate(fillet)) ignoredBones.Append(fillet);
  {
    // Bones of earlier iterations are built again along with the new free pieces, since the bone
    // data does not outlive the call.
    KyrListPtrKyrDRepSeed pieces(bones);
    pieces.Append(freeConstant);
    if (_VariableFilletAuthorized) {
      pieces.Append(freeVariable);
      pieces.Append(variableBones);
    }
    KyrListPtrKyrFilletBoneData built, twoRadius;
    const int status = BuildFilletBones(pieces, KyrListPtrKyrDRepSeed(), built, twoRadius, nullptr,
                                        true, false, false);
    built.RemoveNulls();
    // Handed to `trial` before the status is tested, so the failure path frees everything with one
    // call.
    trial.Append(built);
    if (_VariableFilletAuthorized)
      trial.Append(twoRadius);
    else
      DeleteBones(twoRadius);
    if (status != 0) {
      DeleteBones(trial);
      removeKeys();
      return status;
    }
  }

  // The crossing cache.
  KyrListPtrKyrDRepSeed joinedAndJoints(joined);
  joinedAndJoints.Append(joints);
  // New free constant pieces mean new bones to test against, so the cached crossings are computed
  // afresh. The list is allocated on first use and left to the caller, who gets it through the
  // reference.
  if (cache == nullptr || cache->Size() == 0 || freeConstant.Size() > 0) {
    if (cache == nullptr) cache = new KyrListPtrKyrDRepSeed;
    cache->RemoveAll();
    KyrListPtrKyrDRepSeed tested(undecided);
    tested.Append(joinedAndJoints);
    const int keyS = KyrGiveUniqueAttributeKey();
    const int keyG = KyrGiveUniqueAttributeKey();
    AssignFaceToPieceAttribute(keyS, undecided);
    AssignFaceToPieceAttribute(keyG, joinedAndJoints);
    for (int i = 1; i <= trial.Size(); ++i) {
      KyrListPtrKyrDRepSeed validated;
      if (KeepEdgeCrossing(i, trial, KyrListPtrKyrFace(), tested, validated, nullptr, keyS, keyG,
                           true, false))
        AppendNew(*cache, validated);
    }
    RemoveFaceAttributes(keyS, nullptr);
    RemoveFaceAttributes(keyG, nullptr);
  } else {
    // No new constant bones: the old results are reused, limited to pieces that are still
    // undecided or joined.
    KyrListPtrKyrDRepSeed kept;
    for (KyrDRepSeed* seed : *cache)
      if (undecided.Locate(seed) || joinedAndJoints.Locate(seed)) kept.Append(seed);
    *cache = kept;
  }
  // Each cached crossing makes its piece a joint piece, unless it already is one.
  for (KyrDRepSeed* seed : *cache)
    if (!joined.Locate(seed) && !joints.Locate(seed)) joined.Append(seed);

  // The set-aside pieces, when nothing else is left to decide.
  if (freeConstant.Size() == 0 && (freeVariable.Size() == 0 || !_VariableFilletAuthorized) &&
      joined.Size() == 0) {
    // Without this step the iteration could end with nothing new while pieces are still set aside,
    // so trial bones are now built from the undecided pieces themselves.
    KyrListPtrKyrFilletBoneData fromAside, twoRadius;
    BuildFilletBones(undecided, KyrListPtrKyrDRepSeed(), fromAside, twoRadius, nullptr, true, false,
                     false);
    DeleteBones(twoRadius);
    fromAside.RemoveNulls();
    for (int i = 1; i <= fromAside.Size(); ++i) {
      KyrFilletBoneData* bone = fromAside[i];
      KyrListPtrKyrFace connected;
      bone->GetConnectedFaces(connected);
      // Connected faces are computed only for a bone that carries none, and are stored on it.
      if (connected.Size() == 0 && _Body != nullptr) {
        KyrListPtrKyrFace faces;
        bone->GetBoneFaces(faces);
        KyrGMTessformUtilities::GetConnectedFaces(faces, *_Body, connected);
        bone->AddConnectedFaces(connected);
      }
      KyrListPtrKyrFilletBoneData touching;
      // The bone must stay first in this list, because the crossing test below is asked about
      // index 1.
      touching.Append(bone);
      for (KyrFilletBoneData* other : fromAside) {
        if (other == bone) continue;
        KyrListPtrKyrFace faces;
        other->GetBoneFaces(faces);
        if (KyrGMTessformUtilities::HaveCommonElements(faces, connected)) touching.Append(other);
      }
      // If no other bone touches this one, all the others serve as its neighbours, so the test
      // still has something to compare with.
      if (touching.Size() == 1)
        for (KyrFilletBoneData* other : fromAside)
          if (other != bone) touching.Append(other);
      touching.Append(trial);
      KyrListPtrKyrFace boneFaces;
      bone->GetBoneFaces(boneFaces);
      KyrListPtrKyrDRepSeed tested;
      // Narrows the undecided pieces to those on this bone's own faces.
      KyrDRepSeed::GetAllPieces(undecided, boneFaces, tested);
      if (radiusLevel >= KyrOrxVersionLevel_FilletRecog_PreCompleteSkeleton)
        AppendNew(tested, skeletons);
      if (radiusLevel >= KyrOrxVersionLevel_FilletRecog_UseValidatedJointsForCrossing)
        AppendNew(tested, joints);
      KyrListPtrKyrDRepSeed validated;
      if (KeepEdgeCrossing(1, touching, KyrListPtrKyrFace(), tested, validated, nullptr, 0, 0, true,
                           false))
        AppendNew(*cache, validated);
    }
    for (KyrDRepSeed* seed : *cache)
      if (!joined.Locate(seed) && !joints.Locate(seed)) joined.Append(seed);
    // If even that yields no joint piece, the undecided pieces are taken as free, so that the
    // iteration still has a result.
    if (freeConstant.Size() == 0 && joined.Size() == 0)
      for (KyrDRepSeed* seed : undecided) {
        if (seed == nullptr || cache->Locate(seed)) continue;
        KyrGMLiveFilletPiece* piece = seed->GetAsFilletPiece();
        if (piece == nullptr) continue;
        (piece->IsVariable() ? freeVariable : freeConstant).Append(seed);
      }
    // The `touching` lists only borrowed these bones, so they are freed once, after the loop. The
    // same holds for `trial` below.
    DeleteBones(fromAside);
  }
  DeleteBones(trial);

  // The new lists.
  newJoints.Append(joined);
  // Gathered once, from earlier and new joint pieces. Pieces moved to the joints by the loops
  // below do not add their faces, so the effect reaches one manifold step per iteration.
  KyrListPtrKyrFace jointFaces;
  KyrDRepSeed::GetAllReps(joints, jointFaces);
  KyrDRepSeed::GetAllReps(joined, jointFaces);
  // True when a cell manifold of the piece also holds a face of a joint piece, even if the two
  // pieces share no face.
  auto meetsJoints = [&](KyrDRepSeed* seed) {
    KyrListPtrKyrFace faces, manifoldFaces;
    seed->GetRep(faces);
    KyrListPtrKyrCellManifold manifolds;
    KyrGMTessformUtilities::GetCellManifolds(faces, _LiveBody, manifolds);
    KyrGMTessformUtilities::GetFaces(manifolds, manifoldFaces);
    return KyrGMTessformUtilities::HaveCommonElements(manifoldFaces, jointFaces);
  };
  for (KyrDRepSeed* seed : freeConstant) {
    if (seed == nullptr) continue;
    // The joint test comes first: a piece set aside can still become a joint piece, but if it does
    // not, it enters neither new list.
    if (meetsJoints(seed))
      newJoints.Append(seed);
    else if (!aside.Locate(seed))
      newBones.Append(seed);
  }
  for (KyrDRepSeed* seed : freeVariable) {
    if (seed == nullptr) continue;
    // Without authorization a variable piece is listed as it is, with neither the joint test nor
    // the set-aside test.
    if (_VariableFilletAuthorized && meetsJoints(seed))
      newJoints.Append(seed);
    else if (!_VariableFilletAuthorized || !aside.Locate(seed))
      newVariableBones.Append(seed);
  }
  for (KyrDRepSeed* seed : chamferPieces)
    if (seed != nullptr) newChamfers.Append(seed);
  if (KyrVq_NOrx::GetDebug("RibbonSorter") != nullptr)
    SaveSortedFaces(working, bones, joints, freeConstant, joined, setAside);
  removeKeys();
  return 0;
}

// Colours the body and its faces by their sorting state for debugging. Later calls paint over
// earlier ones, so a face in both `working` and `joined` ends in the joined colour.
void KyrGMLiveRibbonSorter::SaveSortedFaces(const KyrListPtrKyrDRepSeed& working,
                                            const KyrListPtrKyrDRepSeed& bones,
                                            const KyrListPtrKyrDRepSeed& joints,
                                            const KyrListPtrKyrDRepSeed& freeConstant,
                                            const KyrListPtrKyrDRepSeed& joined,
                                            const KyrListPtrKyrDRepSeed& setAside) {
  auto paint = [](const KyrListPtrKyrFace& faces, int red, int green, int blue) {
    for (KyrFace* face : faces)
      if (KyrOrxObject* impl = face ? face->GetImpl() : nullptr) impl->PutColor(red, green, blue);
  };
  if (_Body != nullptr)
    if (KyrOrxObject* impl = _Body->GetImpl()) impl->PutColor(0, 15, 0);
  KyrListPtrKyrFace faces, asideFaces;
  KyrDRepSeed::GetAllReps(setAside, asideFaces);
  KyrDRepSeed::GetAllReps(working, faces);
  paint(faces, 15, 15, 15);
  faces.RemoveAll();
  KyrDRepSeed::GetAllReps(bones, faces);
  paint(faces, 15, 8, 8);
  faces.RemoveAll();
  KyrDRepSeed::GetAllReps(joints, faces);
  paint(faces, 15, 15, 8);
  for (int list = 0; list < 2; ++list) {
    faces.RemoveAll();
    KyrDRepSeed::GetAllReps(list == 0 ? freeConstant : joined, faces);
    for (KyrFace* face : faces) {
      KyrListPtrKyrFace one;
      one.Append(face);
      const bool aside = asideFaces.Locate(face) != 0;
      // Free constant pieces are painted 12, 0, 0 and joined ones 12, 12, 0; a face that is also
      // set aside gets the paler 15, 10, 10 or 15, 15, 10.
      if (list == 0)
        paint(one, aside ? 15 : 12, aside ? 10 : 0, aside ? 10 : 0);
      else
        paint(one, aside ? 15 : 12, aside ? 15 : 12, aside ? 10 : 0);
    }
  }
  // Saving has a debug switch of its own; the colours stay on the model even when nothing is
  // saved.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrGMLiveRibbonSorter_SortedFaces"))
    dump->Save(_Body);
}
