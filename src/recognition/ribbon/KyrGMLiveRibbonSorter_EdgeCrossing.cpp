// KyrGMLiveRibbonSorter: the edge crossing test.
//
// A fillet bone may run across an edge another fillet piece (or a complete-skeleton piece) rolls
// on: the bone faces then lie on a support side of that piece, and the border edges between the
// bone and the piece form a crossing. A crossing is real when its chain of edges goes from one
// support side of the bone to the other, or is equivalent to that.

#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrFacePairingAttribute.h"
#include "KyrFilletBoneData.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"

#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveFilletPortion.h"

namespace {

// A null vertex counts as not held. IsCrossingThroughSides leans on this for a chain without two
// ends: a test that asks for a missing end on a side simply fails, and no caller has to check
// first.
bool Holds(const KyrListPtrKyrVertex& vertices, KyrVertex* vertex) {
  return vertex != nullptr && vertices.Locate(vertex) != 0;
}

// Whether every vertex of `vertices` is in `among`.
bool AllIn(const KyrListPtrKyrVertex& vertices, const KyrListPtrKyrVertex& among) {
  // An empty list passes, since nothing in it is missing. A caller that needs a real side must
  // therefore test its size as well, as IsCrossingThroughSides does before both of its calls.
  for (KyrVertex* vertex : vertices)
    if (!among.Locate(vertex)) return false;
  return true;
}

}  // namespace

// Either the level or, where debugging is available, a nonzero KeepEdgeCrossing environment value
// turns this on. While it is on, KeepEdgeCrossing keeps the side data of the border analyzer
// instead of recomputing them, and IsCrossingKept does not thin the side edges by continuity.
bool KyrGMLiveRibbonSorter::KeepSwitch() const {
  return Level() >= KyrOrxVersionLevel_FilletRecog_KeepEdgeCrossing ||
         (KyrOrxDebugAvailable() && KyrMathDebug::_integerGetEnv("KeepEdgeCrossing") != 0);
}

// Lists count from 1, so faces[1] is the sole face. The answer serves as a veto: for such a bone,
// IsCrossingKept and IsCrossingThroughSides refuse to settle a crossing by their weaker tests.
bool KyrGMLiveRibbonSorter::IsOneThreeSidedFace(const KyrListPtrKyrFace& faces) const {
  if (faces.Size() != 1 || faces[1] == nullptr) return false;
  KyrGMTessformUtilities utilities(_Config);
  return utilities.IsThreeSidedFace(faces[1], _Body, nullptr);
}

// Narrows the bone's faces, finds the pieces they touch, groups the shared edges into chains and
// lets IsCrossingKept judge each chain; one kept chain is enough for true. The call is more than a
// query: it appends to `reported` and `objects`, and it can add bone faces to the pieces it
// reports. `i` counts from 1 in `bones`.
bool KyrGMLiveRibbonSorter::KeepEdgeCrossing(int i, const KyrListPtrKyrFilletBoneData& bones,
                                             const KyrListPtrKyrFace& pieceFaces,
                                             const KyrListPtrKyrDRepSeed& pieces,
                                             KyrListPtrKyrDRepSeed& reported,
                                             KyrListPtrKyrDRepSeed* objects, int firstKey,
                                             int secondKey, bool withoutFirstKey, bool skeleton) {
  if (i < 1 || i > bones.Size() || bones[i] == nullptr) return false;
  KyrFilletBoneData* bone = bones[i];
  const int level = Level();
  const bool keep = KeepSwitch();

  // Bone faces, less the paired ones.
  KyrListPtrKyrFace allFaces, faces;
  bone->GetBoneFaces(allFaces);
  // Set when a paired bone has one support face on one side and several faces of a single surface
  // on the other. With supports {A} and {B, C}, B and C on one surface, no bone face is used at
  // all, crossFaces stays empty and the result is false.
  bool dropAll = false;
  if (_PairingFilletFilterEnabled && level >= KyrOrxVersionLevel_FilletRecog_PairingUsingDrepSeed) {
    KyrListPtrKyrDRepSeed boneObjects;
    bone->GetObjectList(boneObjects);
    bool paired = false;
    for (KyrDRepSeed* seed : boneObjects)
      if (IsPairedPiece(seed)) {
        paired = true;
        break;
      }
    if (paired) {
      KyrListPtrKyrFace supports[2];
      bone->GetSupportFaces(supports[0], supports[1]);
      for (int s = 0; s < 2 && !dropAll; ++s) {
        const KyrListPtrKyrFace& other = supports[1 - s];
        // A side pair of one face against one face does not qualify; the opposite side needs at
        // least two faces before sharing a surface means anything here.
        if (supports[s].Size() != 1 || other.Size() < 2 || other[1] == nullptr) continue;
        KyrSurface* surface = other[1]->GetSurface();
        bool oneSurface = surface != nullptr;
        for (KyrFace* face : other)
          if (face == nullptr || face->GetSurface() != surface) oneSurface = false;
        dropAll = oneSurface;
      }
    }
  }
  if (!dropAll)
    for (KyrFace* face : allFaces)
      if (!_PairingFilletFilterEnabled || !IsPairedFace(face)) faces.Append(face);

  // Candidate pieces.
  KyrListPtrKyrDRepSeed candidates;
  bool firstKeyFound = false;
  // Without both keys the caller's `pieces` are the candidates as they stand. The joint step
  // passes 0 for both and so controls exactly which piece is tested.
  const bool keysUsed =
      level >= KyrOrxVersionLevel_FilletRecog_Perfos1 && firstKey != 0 && secondKey != 0;
  if (!keysUsed) {
    candidates = pieces;
  } else {
    KyrListPtrKyrFace connected;
    bone->GetConnectedFaces(connected);
    // The neighbours are worked out from the body only when the bone has none yet, and are then
    // handed to the bone. They are taken around `faces`, so the paired faces must be filtered out
    // before this point.
    if (connected.Size() == 0 && _Body != nullptr) {
      KyrGMTessformUtilities::GetConnectedFaces(faces, *_Body, connected);
      bone->AddConnectedFaces(connected);
    }
    const bool setback = level >= KyrOrxVersionLevel_FilletRecog_MultiFaceSetbackJoint;
    for (KyrFace* face : connected) {
      // The piece under the first key wins; the second key is read only when the first gives
      // nothing. The attribute is cast without a check, so both keys must have been assigned with
      // KyrDRepSeed objects.
      auto* seed = static_cast<KyrDRepSeed*>(GetObjectAttribute(face, firstKey));
      if (seed != nullptr)
        firstKeyFound = true;
      else
        seed = static_cast<KyrDRepSeed*>(GetObjectAttribute(face, secondKey));
      if (seed == nullptr || candidates.Locate(seed)) continue;
      if (setback && seed->GetAsFilletCompleteSkeletonPiece() != nullptr) {
        KyrListPtrKyrFace seedFaces;
        seed->GetRep(seedFaces);
        // A complete-skeleton piece that shares a face with the bone overlaps it rather than
        // crossing it, so it is left out of the candidates.
        if (KyrGMTessformUtilities::HaveCommonElements(seedFaces, faces)) continue;
      }
      candidates.Append(seed);
    }
  }

  // The pieces the bone faces touch.
  KyrListPtrKyrFace crossFaces, touchingFaces;
  KyrListPtrKyrDRepSeed touching;
  // Starts true and is cleared by the first touching piece that is no complete skeleton. It has no
  // effect when nothing touches, because crossFaces is then empty and that alone ends the call.
  bool onlySkeletons = true;
  // With keys in use, at least one neighbour must carry the first key, unless the caller waives
  // this through `withoutFirstKey`. Otherwise no piece is examined and the call returns false.
  if (withoutFirstKey || !keysUsed || firstKeyFound) {
    const bool skeletonsToo = level >= KyrOrxVersionLevel_FilletRecog_PreCompleteSkeleton;
    for (KyrDRepSeed* seed : candidates) {
      if (seed == nullptr || seed->GetAsFilletPiece() == nullptr) continue;
      KyrGMLiveFilletRibbonPiece* ribbon = seed->GetAsFilletRibbonPiece();
      if (ribbon == nullptr && !skeletonsToo) continue;
      KyrListPtrKyrFace supports[2];
      if (ribbon != nullptr) ribbon->GetSupportFaces(supports[0], supports[1]);
      bool touches = false;
      for (int f = faces.Size(); f >= 1; --f) {
        KyrFace* face = faces[f];
        // For a ribbon, only bone faces lying on one of its two support sides count. Other fillet
        // pieces have no such sides here, so each of the bone's faces counts for them.
        if (ribbon != nullptr && !supports[0].Locate(face) && !supports[1].Locate(face)) continue;
        if (!crossFaces.Locate(face)) crossFaces.Append(face);
        touches = true;
      }
      if (!touches) continue;
      KyrListPtrKyrFace seedFaces;
      seed->GetRep(seedFaces);
      touchingFaces.Append(seedFaces);
      touching.Append(seed);
      if (seed->GetAsFilletCompleteSkeletonPiece() == nullptr) onlySkeletons = false;
    }
  }
  // Complete skeletons alone do not make a crossing unless the caller asks for them with
  // `skeleton`, as the newer joint decision does when it tests its own new piece.
  if (crossFaces.Size() == 0 || (onlySkeletons && !skeleton)) return false;

  // Side data.
  KyrListPtrKyrEdge tracks[2], sidedTrack[2], sidedUnknown[2], transversal;
  KyrListPtrKyrVertex sideVertices[2], trackVertices[2], unknownVertices[2];
  const bool harmonized = level >= KyrOrxVersionLevel_FilletRecog_StepVSJointHarmonization;
  // Below this level the sided edges and their vertices stay empty, and the later steps take the
  // variant that works from trackEdges instead.
  if (harmonized) {
    KyrGMFilletBorderAnalyzer* analyzer = nullptr;
    GetBoneBorderAnalyzer(bone, analyzer, &tracks[0], &tracks[1], &sideVertices[0],
                          &sideVertices[1], 0);
    if (analyzer != nullptr) {
      analyzer->GetSidedTrackEdges(sidedTrack, &trackVertices);
      analyzer->GetSidedUnknownEdges(sidedUnknown, &unknownVertices);
      analyzer->GetTransEdges(transversal);
    }
  }
  // Only the tracks and side vertices are replaced. The sided track and unknown edges of the
  // analyzer stay, and IsCrossingKept falls back on them when these recomputed vertices do not
  // settle a chain.
  if (!keep) {
    for (int s = 0; s < 2; ++s) {
      tracks[s].RemoveAll();
      sideVertices[s].RemoveAll();
    }
    KyrListPtrKyrEdge absorbed[2];
    ComputeBoneSideData(i, bones, pieceFaces, sideVertices[0], sideVertices[1], tracks[0],
                        tracks[1], absorbed[0], absorbed[1]);
  }
  // Both sides in one list: IsCrossingKept only asks whether a connected group holds some track
  // edge, not on which side it lies.
  KyrListPtrKyrEdge trackEdges(tracks[0]);
  trackEdges.Append(tracks[1]);

  // Crossing edges, and the sharp border edges of a constant bone with a cut-out.
  KyrListPtrKyrEdge crossing, sharp;
  KyrGMTessformUtilities::GetCommonBoundingEdges(crossFaces, touchingFaces, crossing);
  // Only a bone with a single radius is searched for sharp borders. Edges already found as
  // crossing edges are skipped, so the two lists handed to GroupCrossingEdges have no edge in
  // common.
  if (level >= KyrOrxVersionLevel_FilletRecog_BoneWithCutoutCrossing &&
      bone->GetRadiusCount() == 1) {
    const double angle = Tolerance().GetAngleTolerance();
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
    for (KyrEdge* edge : borders) {
      if (edge == nullptr || crossing.Locate(edge) || sharp.Locate(edge)) continue;
      KyrListPtrKyrFace bounded;
      TopologicalBasic::GetBnddFaces(edge, _Body, bounded);
      // Continuity compares two faces, so an edge that bounds one face, or more than two, is
      // passed over.
      if (bounded.Size() != 2) continue;
      if (KyrGMTessformUtilities::GetEdgeContinuity(_Config, _Body, edge, &angle) == 1)
        sharp.Append(edge);
    }
  }
  KyrListPtrListPOfKyrEdge groups;
  // The older way groups the crossing edges purely by connection; the newer one also weighs the
  // sharp, track and transversal edges. Both fill `groups` with lists that this method deletes at
  // the end.
  if (level < KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition) {
    if (_Body != nullptr) KyrGMTessformUtilities::GetGroupsOfConnexEdges(crossing, *_Body, groups);
  } else {
    GroupCrossingEdges(bone, crossing, sharp, sidedTrack, transversal, trackVertices,
                       unknownVertices, groups);
  }

  bool result = false;
  // Each group is judged even after one has been kept, because every kept group may bring further
  // pieces into `reported`.
  for (KyrListPtrKyrEdge* group : groups) {
    if (group == nullptr) continue;
    bool kept = false, keptByExtra = false;
    IsCrossingKept(bones, *group, faces, touchingFaces, sideVertices, trackVertices,
                   unknownVertices, trackEdges, sidedTrack, sidedUnknown, kept, keptByExtra);
    if (!kept) continue;
    result = true;
    // These two lists run in step: boneSide[k] is the bone face that goes with pieceSide[k], as
    // the loop further down reads them.
    KyrListPtrKyrFace pieceSide, boneSide;
    KyrListPtrListPOfKyrDRepSeed lists;
    if (harmonized)
      SplitCrossedFaces(*group, keptByExtra, crossFaces, touchingFaces, touching, sidedTrack,
                        transversal, sidedUnknown, trackVertices, unknownVertices, pieceSide,
                        boneSide, lists);
    else
      SplitCrossedFacesByDirection(bones, *group, crossFaces, touchingFaces, touching, trackEdges,
                                   pieceSide, boneSide);
    bool done = false;
    if (level >= KyrOrxVersionLevel_FilletRecog_NoJointIfNoRemainingSupport && objects != nullptr) {
      KyrListPtrKyrFace supports[2];
      bone->GetSupportFaces(supports[0], supports[1]);
      // Tells whether the crossing takes away all the support of the bone. With supports {A} and
      // {B}, a pieceSide of {A, B} covers them, and the bone's own objects go to `objects` in
      // place of the pieces; with {A} alone, B remains and the pieces are reported as usual. A
      // side without faces counts as covered.
      bool allCovered = true;
      for (int s = 0; s < 2; ++s)
        for (KyrFace* face : supports[s])
          if (!pieceSide.Locate(face)) allCovered = false;
      if (allCovered) {
        KyrListPtrKyrDRepSeed boneObjects;
        bone->GetObjectList(boneObjects);
        objects->Append(boneObjects);
        done = true;
      }
    }
    if (!done) {
      for (KyrListPtrKyrDRepSeed* list : lists)
        if (list != nullptr) reported.Append(*list);
      // One face owned by a ribbon is enough to report the owners of all faces in pieceSide. If
      // complete skeletons own them all, the owners are reported only when `skeleton` is set.
      bool onRibbon = false;
      for (KyrFace* face : pieceSide) {
        KyrDRepSeed* owner = KyrDRepSeed::Locate(face, touching);
        if (owner != nullptr && owner->GetAsFilletRibbonPiece() != nullptr) onRibbon = true;
      }
      for (int k = 1; (onRibbon || skeleton) && k <= pieceSide.Size(); ++k) {
        KyrDRepSeed* owner = KyrDRepSeed::Locate(pieceSide[k], touching);
        if (owner == nullptr) continue;
        // boneSide may be shorter than pieceSide. The owner is then still reported, but it
        // receives no face.
        KyrFace* boneFace = k <= boneSide.Size() ? boneSide[k] : nullptr;
        if (boneFace != nullptr) {
          // The piece itself is changed here. In the joint step this is how a new
          // complete-skeleton piece gathers the faces of the bones that cross it before it is
          // registered.
          if (KyrGMLiveFilletRibbonPiece* ribbon = owner->GetAsFilletRibbonPiece())
            ribbon->AddCrossingFace(boneFace);
          else if (KyrGMLiveFilletCompleteSkeletonPiece* complete =
                       owner->GetAsFilletCompleteSkeletonPiece())
            complete->AddFace(boneFace);
        }
        reported.Append(owner);
      }
    }
    // The lists were made for this group and their entries have been copied into `reported` where
    // needed, so only the list objects go, not the pieces in them.
    for (KyrListPtrKyrDRepSeed* list : lists) delete list;
  }
  for (KyrListPtrKyrEdge* group : groups) delete group;
  return result;
}

// Kept when the group's chain joins the two sides of the bone, or closes on the whole border
// of the bone; a group the sides' vertices do not settle is tried again with the vertices of
// the sided track edges.
void KyrGMLiveRibbonSorter::IsCrossingKept(
    const KyrListPtrKyrFilletBoneData& bones, const KyrListPtrKyrEdge& group,
    const KyrListPtrKyrFace& boneFaces, const KyrListPtrKyrFace& pieceFaces,
    const KyrListPtrKyrVertex sideVertices[2], const KyrListPtrKyrVertex trackVertices[2],
    const KyrListPtrKyrVertex unknownVertices[2], const KyrListPtrKyrEdge& trackEdges,
    const KyrListPtrKyrEdge sidedTrack[2], const KyrListPtrKyrEdge sidedUnknown[2], bool& kept,
    bool& keptByExtraVertices) {
  (void)trackVertices;
  (void)unknownVertices;
  // Up to three tries follow, each with a wider set of side vertices: the given ones, those of the
  // sided track edges, then those of certain unknown edges. Each early return leaves `kept` as the
  // last try set it.
  kept = false;
  keptByExtraVertices = false;
  const int level = Level();
  KyrListPtrKyrCell cells;
  for (KyrEdge* edge : group) cells.Append(edge);
  KyrVertex* end1 = nullptr;
  KyrVertex* end2 = nullptr;
  KyrPersistentUtilities::FindPseudoWireExtremities(cells, end1, end2);
  // A closed chain has no extremities, so the pointers keep their null start values.
  const bool hasEnds = end1 != nullptr && end2 != nullptr;
  KyrListPtrKyrVertex groupVertices;
  KyrGMTessformUtilities::GetVerticesFromEdges(group, groupVertices);

  if (level >= KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition && !hasEnds &&
      sideVertices[0].Size() > 0 && sideVertices[1].Size() > 0) {
    // A closed chain that is the whole border of the bone.
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(boneFaces, borders, nullptr, 0, nullptr);
    int met = 0;
    for (KyrEdge* edge : borders)
      if (group.Locate(edge)) ++met;
    // Both counts must agree, which makes the chain and the border the same set of edges. With
    // four border edges and a chain of five that contains them, met is 4 and the chain is not
    // accepted here.
    if (met == borders.Size() && met == group.Size()) {
      kept = true;
      return;
    }
  }
  if (level < KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition && !hasEnds) return;

  kept = IsCrossingThroughSides(end1, end2, groupVertices, sideVertices[0], sideVertices[1],
                                boneFaces, pieceFaces);

  // Copies, because the edges of a side may be thinned below while IsMicroCrossing still needs the
  // full lists.
  KyrListPtrKyrEdge tracks[2] = {sidedTrack[0], sidedTrack[1]};
  KyrListPtrKyrEdge unknowns[2] = {sidedUnknown[0], sidedUnknown[1]};
  if (sideVertices[0].Size() == 0 || sideVertices[1].Size() == 0) {
    if (!KeepSwitch()) {
      // At older levels the first try is final once a side has no vertices.
      if (level < KyrOrxVersionLevel_FilletRecog_KeepEdgeCrossing_SmoothOnly) return;
      const double angle = Tolerance().GetAngleTolerance();
      for (int s = 0; s < 2; ++s) {
        if (sideVertices[s].Size() > 0) continue;
        KyrListPtrKyrEdge smoothTracks, smoothUnknowns;
        KyrGMTessformUtilities::GetEdgesMatchingContinuity(_Config, _Body, tracks[s], 2,
                                                           smoothTracks, &angle);
        KyrGMTessformUtilities::GetEdgesMatchingContinuity(_Config, _Body, unknowns[s], 2,
                                                           smoothUnknowns, &angle);
        // Only a side without vertices of its own is thinned, to edges of continuity 2. The other
        // side keeps all its edges.
        tracks[s] = smoothTracks;
        unknowns[s] = smoothUnknowns;
      }
    }
  }
  if (kept) return;
  if (KyrGMLiveFilletUtilities::IsMicroCrossing(_Config, _Factory, group, sidedTrack[0],
                                                sidedTrack[1]))
    return;
  // A crossing with ends must meet a connected group of the side edges that holds a track edge
  // and one of its ends.
  if (hasEnds && _Body != nullptr) {
    KyrListPtrKyrEdge sideEdges;
    for (int s = 0; s < 2; ++s) {
      sideEdges.Append(tracks[s]);
      sideEdges.Append(unknowns[s]);
    }
    // An edge may be listed more than once among the track and unknown edges of the two sides; it
    // should enter the grouping once.
    sideEdges.RemoveDuplicates();
    KyrListPtrListPOfKyrEdge groups;
    KyrGMTessformUtilities::GetGroupsOfConnexEdges(sideEdges, *_Body, groups);
    bool found = false;
    for (KyrListPtrKyrEdge* connected : groups) {
      // No break, and the flag is tested instead; the lists are released by a loop of their own
      // afterwards, whatever the outcome.
      if (found || connected == nullptr) continue;
      KyrListPtrKyrVertex vertices;
      KyrGMTessformUtilities::GetVerticesFromEdges(*connected, vertices);
      found = KyrGMTessformUtilities::HaveCommonElements(*connected, trackEdges) &&
              (vertices.Locate(end1) || vertices.Locate(end2));
    }
    for (KyrListPtrKyrEdge* connected : groups) delete connected;
    if (!found) return;
  }
  if (KeepSwitch() && (sideVertices[0].Size() == 0 || sideVertices[1].Size() == 0) &&
      IsOneThreeSidedFace(boneFaces))
    return;
  KyrListPtrKyrVertex trackSideVertices[2];
  for (int s = 0; s < 2; ++s)
    KyrGMTessformUtilities::GetVerticesFromEdges(tracks[s], trackSideVertices[s]);
  kept = IsCrossingThroughSides(end1, end2, groupVertices, trackSideVertices[0],
                                trackSideVertices[1], boneFaces, pieceFaces);
  if (kept) return;
  // The unknown edges of a side that lead to the face of another bone bring their vertices in.
  KyrListPtrKyrFace otherBoneFaces;
  // This list holds the faces of this bone too, which is why the test below also demands that the
  // face is not in boneFaces.
  KyrFilletBoneData::GetAllBoneFaces(bones, otherBoneFaces);
  // The edges shared by the bone faces and the piece faces.
  KyrListPtrKyrCell boneCells, pieceCells;
  for (KyrFace* face : boneFaces) boneCells.Append(face);
  for (KyrFace* face : pieceFaces) pieceCells.Append(face);
  KyrListPtrKyrEdge boneEdges, pieceEdges, shared;
  KyrGMTessformUtilities::GetEdges(boneCells, boneEdges);
  KyrGMTessformUtilities::GetEdges(pieceCells, pieceEdges);
  for (KyrEdge* edge : boneEdges)
    if (pieceEdges.Locate(edge)) shared.Append(edge);
  KyrListPtrKyrVertex extended[2] = {trackSideVertices[0], trackSideVertices[1]};
  for (int s = 0; s < 2; ++s) {
    for (KyrEdge* edge : unknowns[s]) {
      // Edges shared with the piece belong to the crossing itself. Counting their vertices as side
      // vertices would let the chain vouch for itself.
      if (edge == nullptr || shared.Locate(edge)) continue;
      KyrListPtrKyrFace bounded;
      TopologicalBasic::GetBnddFaces(edge, _Body, bounded);
      if (bounded.Size() != 2) continue;
      bool leads = false;
      for (KyrFace* face : bounded)
        if (face != nullptr && !boneFaces.Locate(face) && otherBoneFaces.Locate(face))
          leads = true;
      if (!leads) continue;
      KyrListPtrKyrEdge one;
      one.Append(edge);
      KyrListPtrKyrVertex ends;
      KyrGMTessformUtilities::GetVerticesFromEdges(one, ends);
      for (KyrVertex* vertex : ends)
        if (!extended[s].Locate(vertex)) extended[s].Append(vertex);
    }
  }
  kept = IsCrossingThroughSides(end1, end2, groupVertices, extended[0], extended[1], boneFaces,
                                pieceFaces);
  // True only when the third try decided. SplitCrossedFaces receives it, so it can tell such a
  // crossing from one settled by the sides' own vertices.
  keptByExtraVertices = kept;
}

bool KyrGMLiveRibbonSorter::IsCrossingThroughSides(KyrVertex* end1, KyrVertex* end2,
                                                   const KyrListPtrKyrVertex& groupVertices,
                                                   const KyrListPtrKyrVertex& side1,
                                                   const KyrListPtrKyrVertex& side2,
                                                   const KyrListPtrKyrFace& boneFaces,
                                                   const KyrListPtrKyrFace& pieceFaces) {
  // The plain case: one end on each side. With side1 {a, b} and side2 {c, d}, a chain from a to c
  // passes, while one from a to b needs the tests below.
  if ((Holds(side1, end1) && Holds(side2, end2)) || (Holds(side2, end1) && Holds(side1, end2)))
    return true;
  if (Level() < KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition) return false;

  const bool bothOn1 = Holds(side1, end1) && Holds(side1, end2);
  const bool bothOn2 = Holds(side2, end1) && Holds(side2, end2);
  KyrListPtrKyrVertex common;
  // Vertices common to the piece faces are points where the piece itself is divided, so `extra`
  // does not take them as proof that the chain reaches a side.
  if (pieceFaces.Size() >= 2) KyrGMTessformUtilities::GetCommonVertices(pieceFaces, common);
  // A side meets the group at exactly one vertex of its own that is no end of the group.
  auto extra = [&](const KyrListPtrKyrVertex& side, const KyrListPtrKyrVertex& other) {
    KyrVertex* only = nullptr;
    int count = 0;
    for (KyrVertex* vertex : side)
      if (vertex != nullptr && groupVertices.Locate(vertex)) {
        ++count;
        only = vertex;
      }
    // The count is tested first, so `only` is not null in the lookups after it. A vertex that is
    // also on the other side proves nothing and is refused.
    return count == 1 && only != end1 && only != end2 && !other.Locate(only) &&
           !common.Locate(only);
  };
  const bool extra1 = extra(side1, side2);
  const bool extra2 = extra(side2, side1);
  // Example: a chain c, x, d with c and d on side2 meets side1 at x alone. It leaves side2,
  // touches side1 and comes back, which counts as reaching both sides.
  if ((extra1 && bothOn2) || (extra2 && bothOn1)) return true;
  if (IsOneThreeSidedFace(boneFaces)) return false;
  // Covers a side that lies entirely on the chain. With side1 {p, q} both on a chain from c to d
  // of side2, the count is 2 and `extra` fails, yet the whole of side1 is met and the crossing is
  // kept.
  return (side1.Size() > 0 && AllIn(side1, groupVertices) && (bothOn2 || extra2)) ||
         (side2.Size() > 0 && AllIn(side2, groupVertices) && (bothOn1 || extra1));
}

// A face is paired either by the sorter's own two lists or by an attribute naming at least one
// pairing face; an attribute with none does not count.
bool KyrGMLiveRibbonSorter::IsPairedFace(KyrFace* face) {
  if (face == nullptr) return false;
  if (_PairedFaces[0].Locate(face) || _PairedFaces[1].Locate(face)) return true;
  KyrFacePairingAttribute* pairing = KyrFacePairingAttribute::GetAttribute(face, false);
  return pairing != nullptr && pairing->GetNbPairingFaces(nullptr) > 0;
}
