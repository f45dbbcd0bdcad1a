// KyrGMLiveRibbonSorter: bone merging through joints

#include <cmath>

#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrWeekVersioning.h"

namespace {

// Appends the faces of `from` that `to` does not hold yet.
void AppendNew(KyrListPtrKyrFace& to, const KyrListPtrKyrFace& from) {
  KyrGMTessformUtilities::AppendWithoutDuplicates(to, from);
}

// The vertices of `faces` that are in `among`.
void VerticesIn(const KyrListPtrKyrFace& faces, const KyrListPtrKyrVertex& among,
                KyrListPtrKyrVertex& out) {
  // With no faces the query is skipped and nothing is added. The result extends out without
  // duplicates, so several calls can gather into one list.
  KyrListPtrKyrVertex vertices;
  if (faces.Size() > 0) KyrGMTessformUtilities::GetVerticesFromFaces(faces, vertices);
  for (KyrVertex* vertex : vertices)
    if (among.Locate(vertex) && !out.Locate(vertex)) out.Append(vertex);
}

}  // namespace

// The bones become one bone made of both bones' faces and the joint faces; every copy of
// either bone in the sorter's bones is reset to it.
bool KyrGMLiveRibbonSorter::CreateNewFilletPieces(KyrFilletBoneData* first,
                                                  KyrFilletBoneData* second,
                                                  KyrFilletJointData* joint) {
  // All three objects are required. The merge test comes next and has the last word: when it
  // refuses, no bone has been changed.
  if (first == nullptr || second == nullptr || joint == nullptr) return false;
  KyrListPtrKyrFace jointFaces, merged, side0, side1;
  joint->GetJointFaces(jointFaces);
  if (!CanMergeBonesThroughJoint(first, second, jointFaces, merged, side0, side1)) return false;
  // The copies are looked up by their faces, so both searches must run before any Reset, which
  // gives the bones new faces.
  KyrRawCollint same1, same2;
  first->FindBonesWithSameFaces(_Bones, same1);
  second->FindBonesWithSameFaces(_Bones, same2);
  // This pass runs only when both bones have two radii. It reports what it finds and returns
  // nothing, so the merge goes ahead whatever the outcome.
  if (_VariableFilletAuthorized && first->GetRadiusCount() == 2 && second->GetRadiusCount() == 2 &&
      GetWeekVersioning("CreateNewFilletPieces", 99, false))
    CheckMergedBoneRadii(first, second, jointFaces, side0, side1);
  // A bone can be listed at several positions or turn up in both searches. Gathering distinct
  // pointers first means that each bone is reset once.
  KyrListPtrKyrFilletBoneData copies;
  for (KyrRawCollint* positions : {&same1, &same2})
    for (int k = 1; k <= positions->Size(); ++k) {
      KyrFilletBoneData* bone = _Bones[(*positions)[k]];
      if (bone != nullptr && !copies.Locate(bone)) copies.Append(bone);
    }
  for (KyrFilletBoneData* bone : copies) bone->Reset(merged, side0, side1);
  return true;
}

// Decides whether the two bones can become one and how their support sides pair up. The radii, or
// a shared tritangent state, come first, then the optional value, then the supports. The three
// output lists are filled just before a true return; on false they keep what they held.
bool KyrGMLiveRibbonSorter::CanMergeBonesThroughJoint(
    KyrFilletBoneData* first, KyrFilletBoneData* second, const KyrListPtrKyrFace& jointFaces,
    KyrListPtrKyrFace& merged, KyrListPtrKyrFace& side0, KyrListPtrKyrFace& side1) {
  if (first == nullptr || second == nullptr) return false;
  const int level = Level();
  // Radii.
  double a[2] = {0.0, 0.0}, b[2] = {0.0, 0.0};
  int na = 0, nb = 0;
  // A count of 0 means that the radius could not be read, and then the radius comparison cannot
  // succeed. Without variable fillets each bone is asked for a constant radius even if it has two.
  auto radiiOf = [&](KyrFilletBoneData* bone, double values[2], int& count) {
    if (!_VariableFilletAuthorized || bone->GetRadiusCount() == 1) {
      count = bone->GetConstantRadius(values[0]) ? 1 : 0;
      return;
    }
    count = bone->GetTwoRadii(values[0], values[1]) ? 2 : 0;
  };
  radiiOf(first, a, na);
  radiiOf(second, b, nb);
  // Older levels compare the difference with the length tolerance. Newer ones leave the decision
  // to RadiiMatch, so the same two values may be judged differently at different levels.
  auto match = [&](double x, double y) {
    if (level < KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision)
      return std::abs(x - y) <= _LengthTolerance;
    return KyrGMLiveFilletUtilities::RadiiMatch(_Config, _Factory, _RecognizerContext, x, y);
  };
  bool matched = false;
  if (na > 0 && nb > 0) {
    matched = match(a[0], b[0]);
    // One common radius is enough for variable fillets. With radii {2, 3} and {3, 5}, 2 against 3
    // fails, then 3 against 3 matches and the remaining pairs are not tried.
    if (!matched && _VariableFilletAuthorized) {
      if (na == 2) matched = match(a[1], b[0]);
      if (!matched && nb == 2) matched = match(a[0], b[1]);
      if (!matched && na == 2 && nb == 2) matched = match(a[1], b[1]);
    }
    // When a two-radius bone is involved, a common value is not sufficient: both bones must also
    // run smoothly into the joint faces.
    if (matched && _VariableFilletAuthorized && (na == 2 || nb == 2))
      matched = IsBoneSmoothToFaces(first, jointFaces) && IsBoneSmoothToFaces(second, jointFaces);
  }
  // Bones whose radii do not match can still merge if both are tritangent and the level allows it.
  // One tritangent bone is not enough.
  if (!matched && !(first->IsTriTangent() && second->IsTriTangent() &&
                    level >= KyrOrxVersionLevel_FilletRecog_MergeTritangentBones))
    return false;
  short c1 = 0, c2 = 0;
  // Both bones must supply the optional value and the values must agree. A bone without one blocks
  // the merge.
  if (!first->GetOptionalValue(c1) || !second->GetOptionalValue(c2) || c1 != c2) return false;

  KyrListPtrKyrFace sidesA[2], sidesB[2], faces1, faces2, around, others;
  first->GetSupportFaces(sidesA[0], sidesA[1]);
  second->GetSupportFaces(sidesB[0], sidesB[1]);
  first->GetBoneFaces(faces1);
  second->GetBoneFaces(faces2);
  if (_Body != nullptr) KyrGMTessformUtilities::GetConnectedFaces(jointFaces, *_Body, around);
  // What remains are the faces around the joint that belong to neither bone. They decide which of
  // the two methods below finds the pairing of the sides.
  for (KyrFace* face : around)
    if (!faces1.Locate(face) && !faces2.Locate(face)) others.Append(face);

  // sA and sB name the support list of each bone that goes to side0, the other list going to
  // side1. With sA = 1, sidesA[1] goes to side0 and sidesA[0] to side1; -1 leaves that bone's
  // supports out. When extra is given, reached must be given too, since it splits the extra faces
  // between the sides.
  auto output = [&](int sA, int sB, const KyrListPtrKyrFace* reached,
                    const KyrListPtrKyrFace* extra) {
    merged.RemoveAll();
    side0.RemoveAll();
    side1.RemoveAll();
    AppendNew(merged, jointFaces);
    AppendNew(merged, faces1);
    AppendNew(merged, faces2);
    if (sA >= 0) {
      AppendNew(side0, sidesA[sA]);
      AppendNew(side1, sidesA[1 - sA]);
    }
    if (sB >= 0) {
      AppendNew(side0, sidesB[sB]);
      AppendNew(side1, sidesB[1 - sB]);
    }
    if (extra != nullptr)
      for (KyrFace* face : *extra) {
        KyrListPtrKyrFace one;
        one.Append(face);
        AppendNew(reached->Locate(face) ? side0 : side1, one);
      }
  };

  // Only the two bones surround the joint, so there is no outside face to follow. The pairing is
  // read from the vertices at which the support sides reach the joint.
  if (others.Size() == 0) {
    if (level < KyrOrxVersionLevel_FilletRecog_CFR_Robustness) return false;
    KyrListPtrKyrVertex jointVertices, e1, e2;
    KyrGMTessformUtilities::GetVerticesFromFaces(jointFaces, jointVertices);
    VerticesIn(faces1, jointVertices, e1);
    VerticesIn(faces2, jointVertices, e2);
    KyrListPtrKyrVertex p1[2], p2[2];
    for (int s = 0; s < 2; ++s) {
      VerticesIn(sidesA[s], e1, p1[s]);
      VerticesIn(sidesB[s], e2, p2[s]);
      // Each side must reach the joint at exactly one vertex. With none or several the pairing
      // would be ambiguous, so the merge is refused.
      if (p1[s].Size() != 1 || p2[s].Size() != 1) return false;
    }
    auto meet = [](const KyrListPtrKyrVertex& x, const KyrListPtrKyrVertex& y) {
      return KyrGMTessformUtilities::HaveCommonElements(x, y);
    };
    // The two pairings exclude each other. If the sides of the first bone end at V1 and V2 and
    // those of the second at V2 and V1, the result is crossed, and side0 receives sidesA[0] and
    // sidesB[1]. If all four ends fall on one vertex, neither holds and the merge is refused.
    const bool straight =
        meet(p1[0], p2[0]) && meet(p1[1], p2[1]) && !meet(p1[0], p2[1]) && !meet(p1[1], p2[0]);
    const bool crossed =
        meet(p1[0], p2[1]) && meet(p1[1], p2[0]) && !meet(p1[0], p2[0]) && !meet(p1[1], p2[1]);
    if (!straight && !crossed) return false;
    output(0, straight ? 0 : 1, nullptr, nullptr);
    return true;
  }

  // These are the surrounding faces to be added to the supports. Newer levels leave out a face
  // whose frontier continuity with the joint is 1, while older ones keep them all.
  KyrListPtrKyrFace extra;
  if (level < KyrOrxVersionLevel_FilletRecog_CheckSupportSharpnessInCompleteSkeleton) {
    extra = others;
  } else {
    const double angle = Tolerance().GetAngleTolerance();
    for (KyrFace* face : others) {
      KyrListPtrKyrFace one;
      one.Append(face);
      if (KyrGMTessformUtilities::GetFrontierContinuity(_Config, one, jointFaces, false, &angle) !=
          1)
        extra.Append(face);
    }
  }
  bool result = true;
  int pairing = -1;
  if (extra.Size() == 0 || level >= KyrOrxVersionLevel_FilletRecog_AdvancedSphereTreatment) {
    // Tells which side of the second bone a side of the first connects to: sameValue for the first
    // list, 1 - sameValue for the second, and -1 when it touches both or neither. The calls below
    // pass 0, so 0 means that like sides pair and 1 that they cross.
    auto partner = [&](const KyrListPtrKyrFace& side, const KyrListPtrKyrFace& same,
                       const KyrListPtrKyrFace& other, int sameValue) {
      const bool toSame = KyrGMTessformUtilities::AreConnected(side, same);
      const bool toOther = KyrGMTessformUtilities::AreConnected(side, other);
      if (toSame && !toOther) return sameValue;
      if (toOther && !toSame) return 1 - sameValue;
      return -1;
    };
    const int p0 = partner(sidesA[0], sidesB[0], sidesB[1], 0);
    const int p1 = partner(sidesA[1], sidesB[1], sidesB[0], 0);
    // With no clue from either side, the merge can go on only if extra faces are there to settle
    // the sides by propagation.
    if (p0 < 0 && p1 < 0)
      result = extra.Size() > 0;
    else if (p0 >= 0 && p1 >= 0 && p0 != p1)
      result = false;
    else
      pairing = p0 >= 0 ? p0 : p1;
  }
  int sA = -1, sB = -1;
  KyrListPtrKyrFace reached;
  if (result && extra.Size() > 0 && _Body != nullptr) {
    KyrListPtrKyrFace candidates, seeds;
    for (const KyrListPtrKyrFace* list : {&sidesA[0], &sidesB[0], &sidesA[1], &sidesB[1], &extra})
      candidates.Append(*list);
    // Propagation starts from the first extra face, at position 1, and may pass through the
    // supports of both bones and the other extra faces. What it reaches will form side0.
    seeds.Append(extra[1]);
    KyrGMTessformUtilities::PropagateFacesAmongFaces(_Config, _Factory, *_Body, seeds, candidates,
                                                     reached, nullptr, 0, nullptr);
    // The reached faces show which side of each bone belongs to side0. If both sides of one bone
    // are reached, they cannot be told apart and the merge is refused.
    for (KyrFace* face : reached) {
      if (!result) break;
      for (int s = 0; s < 2; ++s) {
        if (sidesA[s].Locate(face)) {
          if (sA >= 0 && sA != s) result = false;
          sA = s;
        }
        if (sidesB[s].Locate(face)) {
          if (sB >= 0 && sB != s) result = false;
          sB = s;
        }
      }
    }
  }
  if (result) {
    // When propagation touched no support, or did not run because there was no extra face, the
    // pairing from the connections is used, with sidesA[0] on side0.
    if (sA < 0 && sB < 0 && pairing >= 0)
      output(0, pairing, nullptr, nullptr);
    else
      output(sA, sB, &reached, extra.Size() > 0 ? &extra : nullptr);
  }
  return result;
}

// The bone is smooth to the faces when the continuity over their common frontier is 2. A null bone
// is not smooth. CanMergeBonesThroughJoint requires this of both bones when one has two radii.
bool KyrGMLiveRibbonSorter::IsBoneSmoothToFaces(KyrFilletBoneData* bone,
                                                const KyrListPtrKyrFace& faces) {
  if (bone == nullptr) return false;
  KyrListPtrKyrFace boneFaces;
  bone->GetBoneFaces(boneFaces);
  return KyrGMTessformUtilities::GetFrontierContinuity(_Config, boneFaces, faces, false, nullptr) ==
         2;
}

// Tells whether the bone comes back to the same joint with both its ends. Older levels compare the
// joint borders with the end edges of the bone; newer ones count the separate places where bone
// and joint touch.
bool KyrGMLiveRibbonSorter::IsBoneClosedOnJoint(KyrFilletBoneData* bone,
                                                const KyrListPtrKyrFace& jointFaces) {
  if (bone == nullptr) return false;
  KyrListPtrKyrFace faces, sides[2];
  bone->GetBoneFaces(faces);
  bone->GetSupportFaces(sides[0], sides[1]);
  if (Level() < KyrOrxVersionLevel_FilletRecog_MultiFaceSetbackJoint) {
    // Closed on the joint when the joint's borders meet both ends of the bone.
    KyrGMLiveFilletUtilities utilities(_Config);
    KyrListPtrKyrEdge ends[2];
    KyrVertex* endVertices[2] = {nullptr, nullptr};
    // Both ends must be found and have edges. If the search fails or one end is empty, the bone is
    // not taken as closed.
    if (utilities.GetEndCells(_Body, faces, sides[0], sides[1], ends[0], ends[1], endVertices[0],
                              endVertices[1], false) != 0 ||
        ends[0].Size() == 0 || ends[1].Size() == 0)
      return false;
    KyrListPtrKyrEdge borders;
    for (KyrFace* face : jointFaces) {
      KyrListPtrKyrEdge faceBorders;
      KyrGMTessformUtilities::GetBorders(face, faceBorders);
      borders.Append(faceBorders);
    }
    return KyrGMTessformUtilities::HaveCommonElements(borders, ends[0]) &&
           KyrGMTessformUtilities::HaveCommonElements(borders, ends[1]);
  }
  // A joint that contains one of the bone's support faces is ruled out before any contact is
  // counted.
  if (KyrGMTessformUtilities::HaveCommonElements(jointFaces, sides[0]) ||
      KyrGMTessformUtilities::HaveCommonElements(jointFaces, sides[1]))
    return false;
  KyrListPtrKyrEdge common;
  KyrListPtrKyrFace onBone, onJoint;
  KyrGMTessformUtilities::GetCommonBoundingEdges(faces, jointFaces, common, onBone, onJoint);
  KyrListPtrKyrFace touching;
  // A bone face can share several edges with the joint, so it is kept once. The test below needs
  // two different faces, not two edges.
  for (KyrFace* face : onBone)
    if (face != nullptr && !touching.Locate(face)) touching.Append(face);
  if (touching.Size() < 2 || _Body == nullptr) return false;
  KyrListPtrListPOfKyrFace groups;
  KyrGMTessformUtilities::GetGroupsOfConnexFaces(touching, *_Body, groups);
  // Contact faces that are connected form one group. For a bone F1 to F4 touching the joint with
  // F1 and F4, which do not meet, there are two groups and the bone is closed; touching with
  // neighbours F1 and F2 gives one group and it is not.
  const bool closed = groups.Size() >= 2;
  // The groups are counted before this loop because it frees them.
  for (KyrListPtrKyrFace* group : groups) delete group;
  return closed;
}

// The consistency pass over the joint faces of two merged two-radius bones: each joint face
// must lie next to a face of one of the bones, have a circular direction between the merged
// sides, and share an edge with the first face of the first bone. Failures are reported to the
// null-report function; nothing is stored.
void KyrGMLiveRibbonSorter::CheckMergedBoneRadii(KyrFilletBoneData* first,
                                                 KyrFilletBoneData* second,
                                                 const KyrListPtrKyrFace& jointFaces,
                                                 const KyrListPtrKyrFace& side0,
                                                 const KyrListPtrKyrFace& side1) {
  if (first == nullptr || second == nullptr || _Body == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrFace boneFaces, firstFaces, sides(side0);
  first->GetBoneFaces(firstFaces);
  boneFaces = firstFaces;
  second->GetBoneFaces(boneFaces);
  sides.Append(side1);
  for (KyrFace* face : jointFaces) {
    if (face == nullptr) continue;
    KyrListPtrKyrFace single, adjacent;
    single.Append(face);
    KyrGMTessformUtilities::GetAdjacentFaces(single, *_Body, adjacent);
    if (!KyrGMTessformUtilities::HaveCommonElements(adjacent, boneFaces)) {
      KyrOrxnull(__FILE__, __LINE__);
      // A joint face away from both bones is reported once and the checks below are skipped for
      // it. The next joint face is still examined.
      continue;
    }
    const int direction = KyrGMLiveFilletUtilities::GetCircularIsopar(single, sides, _Config);
    if (direction != 1 && direction != 2) KyrOrxnull(__FILE__, __LINE__);
    KyrListPtrKyrEdge shared;
    // If the first bone has no faces, shared stays empty, so that case is reported in the same way
    // as a missing common edge.
    if (firstFaces.Size() > 0) {
      KyrListPtrKyrFace head;
      head.Append(firstFaces[1]);
      KyrGMTessformUtilities::GetCommonBoundingEdges(head, single, shared);
    }
    if (shared.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  }
}
