// KyrGMLiveRibbonSorter: joint step types and joint cell manifolds

#include <algorithm>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveFilletPortion.h"

// Each cell manifold takes the largest step type of its faces adjacent to the joint, 1 at least.
void KyrGMLiveRibbonSorter::GetJointCellManifoldTypes(int i,
                                                      const KyrListPtrKyrCellManifold& manifolds,
                                                      KyrRawCollint& types) {
  // Cleared before the index check, so a bad index leaves the caller with an empty list rather
  // than stale types.
  types.RemoveAll();
  // Joints are numbered from 1 to _Joints.Size(), both ends included.
  if (i < 1 || i > _Joints.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrFace jointFaces, manifoldFaces, adjacent;
  if (_Joints[i] != nullptr) _Joints[i]->GetJointFaces(jointFaces);
  KyrGMTessformUtilities::GetFaces(manifolds, manifoldFaces);
  const double angle = Tolerance().GetAngleTolerance();
  // Without a body adjacent stays empty, ComputeStepTypes then returns no types, and each manifold
  // below falls back to 1.
  if (_Body != nullptr)
    KyrGMTessformUtilities::GetSmoothAdjacentFaces(_Config, jointFaces, *_Body, adjacent, &angle,
                                                   &manifoldFaces);
  KyrRawCollint faceTypes;
  // faceTypes runs parallel to adjacent: ComputeStepTypes appends one type for each face it is
  // given, in the same order. The lookup by position below depends on this.
  ComputeStepTypes(jointFaces, adjacent, faceTypes);
  // A size mismatch is reported but does not stop the method; the bound test on k in the loop
  // keeps the lookup inside faceTypes.
  if (faceTypes.Size() != adjacent.Size()) KyrOrxnull(__FILE__, __LINE__);
  for (KyrCellManifold* manifold : manifolds) {
    int type = 1;
    // A null manifold still gets an entry of 1, so that types[n] goes on matching the n-th
    // manifold.
    if (manifold != nullptr) {
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(*manifold, faces);
      for (KyrFace* face : faces) {
        // Locate gives a position counted from 1, or 0 for a face that is not adjacent to the
        // joint. A manifold whose faces give 0, 1 and 3, where the 0 is such a face, ends with
        // type 3.
        const int k = adjacent.Locate(face);
        if (k != 0 && k <= faceTypes.Size() && faceTypes[k] > type) type = faceTypes[k];
      }
    }
    types.Append(type);
  }
}

namespace {

// The fillet direction of a recognised fillet face (1 or 2), 0 when none; `tracks` gains the
// border edges the recognition flags as running along the fillet.
int FilletDirectionOf(KyrSurfaceRecognizer& recognizer, KyrFace* face, KyrListPtrKyrEdge& tracks) {
  if (recognizer.GetSurfaceType() != 6) return 0;
  int direction = recognizer.GetFilletIsoparDir();
  // With 3, both directions carry data and one must be chosen. The types decide first: t1 = 1 with
  // t2 = 5 gives direction 1. If they do not settle it, a direction whose surface type is 11 loses
  // to one whose type is not, so s1 = 11 and s2 = 4 gives 2. A remaining tie gives 0, and no
  // tracks are added.
  if (direction == 3) {
    int s1 = 0, t1 = 0, s2 = 0, t2 = 0;
    double r = 0.0, a = 0.0, b = 0.0;
    recognizer.GetFilletData(1, s1, t1, r, a, b);
    recognizer.GetFilletData(2, s2, t2, r, a, b);
    if (t1 == 1 && (t2 == 2 || t2 == 5))
      direction = 1;
    else if (t2 == 1 && (t1 == 2 || t1 == 5))
      direction = 2;
    else if (s1 == 11 && s2 != 11)
      direction = 2;
    else if (s1 != 11 && s2 == 11)
      direction = 1;
    else
      direction = 0;
  }
  if (direction != 1 && direction != 2) return 0;
  int surfaceType = 0, type = 0;
  double r = 0.0, a = 0.0, b = 0.0;
  std::vector<int> borderTypes;
  recognizer.GetFilletData(direction, surfaceType, type, r, a, b, borderTypes);
  // The border types follow the border edges of the face in loop order.
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  // The edge list counts from 1 and the vector from 0, so edge 3 reads borderTypes[2]. The loop
  // stops at the shorter of the two. The caller passes the same tracks for all faces of a piece,
  // hence the test against adding an edge twice.
  for (int k = 1; k <= borders.Size() && k <= static_cast<int>(borderTypes.size()); ++k)
    if ((borderTypes[k - 1] == 1 || borderTypes[k - 1] == 2) && !tracks.Locate(borders[k]))
      tracks.Append(borders[k]);
  return direction;
}

}  // namespace

// The step of each face around a joint: 1 for the faces of the first step, 2 and up for faces
// of steps made after it (the faces continuing a bone that crosses the joint, or a bone made
// later), packed without gaps.
void KyrGMLiveRibbonSorter::ComputeStepTypes(const KyrListPtrKyrFace& jointFaces,
                                             const KyrListPtrKyrFace& adjacentFaces,
                                             KyrRawCollint& types) {
  // The work goes in three stages: gather the bones and pieces the joint faces touch, give each
  // smooth neighbour of each piece a raw type from 1 to 4, then pack the raw types and write one
  // per adjacent face.
  types.RemoveAll();
  const int level = Level();
  const double angle = Tolerance().GetAngleTolerance();
  if (_BoneAttributeKey == 0) _BoneAttributeKey = KyrGiveUniqueAttributeKey();
  // The face-to-bone attributes are assigned only when the key is not found. While it is found, a
  // change to _PreliminaryBones is not picked up here.
  if (FindAttributeKey(_BoneAttributeKey) == 0)
    AssignFaceToBoneDataAttribute(_BoneAttributeKey, _PreliminaryBones);
  auto boneOf = [&](KyrFace* face) {
    // The cast is unchecked: under this key a face must carry nothing but bone data. Callers test
    // the result for null, which stands for a face without a bone.
    return static_cast<KyrFilletBoneData*>(GetObjectAttribute(face, _BoneAttributeKey));
  };
  KyrListPtrKyrDRepSeed pieces;
  KyrDRepSeed::GetAllPieces(_Seeds, jointFaces, pieces);
  KyrListPtrKyrFilletBoneData touched;
  for (KyrFace* face : jointFaces)
    if (KyrFilletBoneData* bone = boneOf(face))
      if (!touched.Locate(bone)) touched.Append(bone);
  auto supportsMeet = [](KyrFilletBoneData* bone, const KyrListPtrKyrFace& faces) {
    KyrListPtrKyrFace sides[2];
    bone->GetSupportFaces(sides[0], sides[1]);
    return KyrGMTessformUtilities::HaveCommonElements(sides[0], faces) ||
           KyrGMTessformUtilities::HaveCommonElements(sides[1], faces);
  };

  // Tangent extra faces.
  KyrListPtrKyrFace extra;
  // The extra faces are sought only in this exact configuration: two bones, three adjacent faces
  // and two pieces that are both ribbons. In any other case, or at a lower level, extra stays
  // empty.
  if (level >= KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter_Drop2 &&
      touched.Size() == 2 && adjacentFaces.Size() == 3 && pieces.Size() == 2 &&
      pieces[1]->GetAsFilletRibbonPiece() != nullptr &&
      pieces[2]->GetAsFilletRibbonPiece() != nullptr) {
    // a[0] receives the adjacent faces belonging to touched[1] and a[1] those of touched[2], as
    // the array counts from 0 and the list from 1.
    KyrListPtrKyrFace a[2];
    for (int k = 0; k < 2; ++k) {
      KyrListPtrKyrFace faces;
      touched[k + 1]->GetBoneFaces(faces);
      for (KyrFace* face : faces)
        if (adjacentFaces.Locate(face)) a[k].Append(face);
    }
    // Each test asks whether one bone is supported by the other bone's adjacent faces, hence the
    // crossed indices.
    const bool f1 = supportsMeet(touched[1], a[1]);
    const bool f2 = supportsMeet(touched[2], a[0]);
    // Only a one-sided relation counts. If the first bone rests on the second but not the reverse,
    // extra becomes the first bone's own faces, a[0]; if both or neither do, there is no order to
    // draw from it.
    if (f1 != f2 && _Body != nullptr) {
      KyrListPtrKyrFace around;
      KyrGMTessformUtilities::GetConnectedFaces(jointFaces, *_Body, around);
      if (KyrGMTessformUtilities::GetFrontierContinuity(_Config, jointFaces, around, false,
                                                        nullptr) == 2)
        extra = f1 ? a[0] : a[1];
    }
  }

  KyrListPtrKyrFace recorded;
  KyrRawCollint recordedTypes;
  // A face can be reached from several pieces. The largest type wins whatever the order of the
  // pieces: 1 from one piece and 2 from another leaves 2.
  auto record = [&](KyrFace* face, int type) {
    const int k = recorded.Locate(face);
    if (k == 0) {
      recorded.Append(face);
      recordedTypes.Append(type);
    } else if (type > recordedTypes[k]) {
      recordedTypes[k] = type;
    }
  };
  KyrListPtrKyrFace special;
  for (KyrDRepSeed* piece : pieces) {
    KyrListPtrKyrFace faces, smooth;
    piece->GetRep(faces);
    if (_Body != nullptr)
      KyrGMTessformUtilities::GetSmoothAdjacentFaces(_Config, faces, *_Body, smooth, &angle,
                                                     &adjacentFaces);
    KyrGMLiveFilletRibbonPiece* ribbon = piece->GetAsFilletRibbonPiece();
    const bool isSpecial = piece->GetAsFilletSphericalPiece() != nullptr ||
                           (ribbon != nullptr && ribbon->GetFilletType() == 2);
    const bool isComplete = piece->GetAsFilletCompleteSkeletonPiece() != nullptr;
    KyrListPtrKyrFilletBoneData pieceBones;
    KyrListPtrKyrFace boneFaces;
    KyrListPtrKyrEdge trackEdges;
    // Special pieces skip the recognition, so their pieceBones, boneFaces and trackEdges stay
    // empty. The list of special faces grows from piece to piece, so a neighbour of two such
    // pieces can qualify only once the later one is processed.
    if (isSpecial) {
      special.Append(faces);
    } else {
      for (KyrFace* face : faces) {
        if (KyrFilletBoneData* bone = boneOf(face)) {
          if (!pieceBones.Locate(bone)) pieceBones.Append(bone);
          boneFaces.Append(face);
        }
        KyrSurfaceRecognizer* recognizer = nullptr;
        KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
            _Factory, _Config, face, _LengthTolerance, _AngleTolerance, recognizer);
        if (recognizer == nullptr) continue;
        if (_RecognizerContext != nullptr) recognizer->SetRecognizerContext(_RecognizerContext);
        // The context and both detection options have to be set before Run, and the results read
        // before Remove.
        recognizer->SetFilletDetection();
        recognizer->SetAcceptG2FilletDetection();
        recognizer->Run();
        // FilletDirectionOf has to stay first in this condition, because it also fills trackEdges.
        // Testing boneFaces first would skip the call for faces that already have a bone, and
        // their track edges would be lost.
        if (FilletDirectionOf(*recognizer, face, trackEdges) != 0 && !boneFaces.Locate(face))
          boneFaces.Append(face);
        recognizer->Remove();
      }
    }
    for (KyrFace* a : smooth) {
      KyrListPtrKyrFace single, around;
      single.Append(a);
      if (_Body != nullptr)
        KyrGMTessformUtilities::GetSmoothAdjacentFaces(_Config, single, *_Body, around, &angle,
                                                       &jointFaces);
      int type = 0;
      if (isSpecial) {
        bool allSpecial = true;
        for (KyrFace* face : around)
          if (!special.Locate(face)) allSpecial = false;
        if (allSpecial) type = 2;
      }
      // A special piece cannot pass this test since its boneFaces is empty; its neighbours get 2
      // from the test above or nothing from this piece.
      if (type == 0 && (ribbon != nullptr || isComplete) &&
          KyrGMTessformUtilities::HaveCommonElements(around, boneFaces)) {
        // Touching a bone face of the piece is worth 1. The type rises to 2 if the neighbour
        // belongs to one of the piece's bones or lies across a track edge.
        type = 1;
        KyrFilletBoneData* bone = boneOf(a);
        KyrListPtrKyrEdge common;
        KyrGMTessformUtilities::GetCommonBoundingEdges(single, faces, common);
        if (bone != nullptr && pieceBones.Locate(bone)) {
          type = 2;
        } else if (KyrGMTessformUtilities::HaveCommonElements(common, trackEdges)) {
          type = 2;
        } else if (bone != nullptr && pieceBones.Size() == 1 && supportsMeet(bone, faces)) {
          // Whether a's bone was made after the bone the piece touches.
          KyrListPtrKyrFace ownFaces, ownSupports[2];
          bone->GetBoneFaces(ownFaces);
          bone->GetSupportFaces(ownSupports[0], ownSupports[1]);
          // pieceBones holds exactly one bone here, so the body runs once. The loop variable hides
          // the outer list of the same name.
          for (KyrFilletBoneData* touched : pieceBones) {
            KyrListPtrKyrFace touchedFaces, touchedSupports[2];
            touched->GetBoneFaces(touchedFaces);
            touched->GetSupportFaces(touchedSupports[0], touchedSupports[1]);
            if (KyrGMLiveFilletUtilities::ComputeLastBoneDoneInStep(
                    _Config, _Body, ownFaces, ownSupports, touchedFaces, touchedSupports,
                    nullptr) == 1 &&
                type < 4)
              type = 4;
          }
        }
        if (type == 2 && KyrGMTessformUtilities::HaveCommonElements(around, extra)) type = 3;
      }
      if (type > 0) record(a, type);
    }
  }

  // Packing of the recorded types.
  int largest = 0;
  for (int k = 1; k <= recordedTypes.Size(); ++k) largest = std::max(largest, recordedTypes[k]);
  std::vector<int> shift(largest + 1, 0);
  int absent = 0;
  // shift[v] counts the unused values below v. Raw types 2 and 4 give shift[2] = 1 and shift[4] =
  // 2, so they become 1 and 2, and largest drops from 4 to 2.
  for (int v = 1; v <= largest; ++v) {
    shift[v] = absent;
    if (!recordedTypes.Locate(v)) ++absent;
  }
  for (int k = 1; k <= recordedTypes.Size(); ++k) recordedTypes[k] -= shift[recordedTypes[k]];
  largest -= absent;
  for (KyrFace* face : adjacentFaces) {
    const int k = recorded.Locate(face);
    // An adjacent face with no recorded type joins the last step when there are at least two,
    // otherwise it opens the next one: 1 if nothing was recorded, 2 if all recorded faces have 1.
    if (k != 0 && recordedTypes[k] > 0)
      types.Append(recordedTypes[k]);
    else
      types.Append(largest > 1 ? largest : largest + 1);
  }
}

// The cell manifolds of the joint faces, of the joint's context faces and of its supports (less
// the joint's step faces).
void KyrGMLiveRibbonSorter::GetJointCellManifolds(int i, KyrListPtrKyrCellManifold& jointManifolds,
                                                  KyrListPtrKyrCellManifold& contextManifolds,
                                                  KyrListPtrKyrCellManifold& supportManifolds) {
  jointManifolds.RemoveAll();
  contextManifolds.RemoveAll();
  if (i < 1 || i > _Joints.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // A null joint returns quietly, unlike an index out of range, which is reported.
  if (_Joints[i] == nullptr) return;
  KyrListPtrKyrFace jointFaces, stepFaces;
  _Joints[i]->GetJointFaces(jointFaces);
  _Joints[i]->GetStepFaces(stepFaces);
  KyrListPtrKyrDRepSeed pieces;
  for (KyrFace* face : jointFaces) {
    KyrDRepSeed* seed = KyrDRepSeed::Locate(face, _Seeds);
    if (seed != nullptr) pieces.Append(seed);
  }
  KyrListPtrKyrFace supports, nearSkeleton, context, contextFaces, supportFaces;
  KyrListPtrKyrEdge tracks;
  // This call must come first: the lists it gathers are the input of SelectJointContextFaces.
  CollectJointContextData(pieces, supports, nearSkeleton, context, tracks);
  SelectJointContextFaces(pieces, supports, nearSkeleton, context, tracks, contextFaces,
                          supportFaces);
  KyrListPtrKyrFace keptSupports;
  for (KyrFace* face : supportFaces)
    if (!stepFaces.Locate(face)) keptSupports.Append(face);
  // The manifolds are taken on _LiveBody, whereas the step typing looks for adjacent faces on
  // _Body.
  KyrGMTessformUtilities::GetCellManifolds(jointFaces, _LiveBody, jointManifolds);
  KyrGMTessformUtilities::GetCellManifolds(contextFaces, _LiveBody, contextManifolds);
  KyrGMTessformUtilities::GetCellManifolds(keptSupports, _LiveBody, supportManifolds);
}
