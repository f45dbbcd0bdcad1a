// KyrGMLiveRibbonSorter: precomplete joint groups and the precomplete skeleton.
//
// Joints are found as groups: the free faces that continue a bone smoothly across its end
// edges are gathered for every bone and grouped into smooth skins, each skin one joint with the
// bones that reach it and the end edges through which they do. The precomplete skeleton makes
// one complete-skeleton piece per joint of the preliminary bones.

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"

#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"

namespace {

// The faces of `faces` that are in `among`.
KyrListPtrKyrFace Among(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& among) {
  // The result keeps the order of `faces`, so indexes into it follow the first argument and not
  // `among`. Null entries are dropped.
  KyrListPtrKyrFace common;
  for (KyrFace* face : faces)
    if (face != nullptr && among.Locate(face)) common.Append(face);
  return common;
}

// The single edge common to two faces, null unless there is exactly one.
KyrEdge* SingleCommonEdge(KyrFace* first, KyrFace* second) {
  // Two faces that meet along two edges give null just as two faces that do not meet at all, so a
  // caller must treat null as "no unambiguous edge". Lists here count from 1.
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetCommonEdges(*first, *second, edges);
  return edges.Size() == 1 ? edges[1] : nullptr;
}

}  // namespace

// The three output lists grow in step: entry g of each describes the same joint. Their entries are
// heap lists that pass to the caller, and ComputePreCompleteSkeleton deletes them when it has
// finished.
void KyrGMLiveRibbonSorter::ComputePreCompleteJointGroups(
    const KyrListPtrKyrFilletBoneData& bones, const KyrListPtrKyrFace& freeFaces,
    KyrListPtrListPOfKyrFace& jointFaces, KyrListPtrListPOfKyrFilletBoneData& jointBones,
    KyrListPtrListPOfKyrEdge& jointEdges) {
  KyrListPtrKyrFace candidates;
  KyrListPtrListPOfKyrFilletBoneData candidateBones;
  KyrListPtrListPOfKyrEdge candidateEdges;
  // The radius check is on, so oversized free faces are left out before any grouping. Index k then
  // ties a candidate face to its bones and end edges.
  ComputePreCompleteJointFaces(bones, freeFaces, true, candidates, candidateBones, candidateEdges);
  if (candidates.Size() > 0) {
    KyrListPtrListPOfKyrFace skins;
    TopologicalBasic::GetSmoothSkins(_Config, _Factory, candidates, _Body, skins);
    // Bones and edges were gathered per face; here they are united per skin. If face F1 was
    // reached by bones A and B, and its smooth neighbour F2 by B alone, the joint lists A and B
    // once each.
    for (KyrListPtrKyrFace* skin : skins) {
      auto* skinBones = new KyrListPtrKyrFilletBoneData;
      auto* skinEdges = new KyrListPtrKyrEdge;
      for (KyrFace* face : *skin) {
        const int k = candidates.Locate(face);
        // A skin face that is not a candidate has no bones or edges to add, but it stays in the
        // skin and so in the joint.
        if (k == 0) continue;
        for (KyrFilletBoneData* bone : *candidateBones[k])
          if (!skinBones->Locate(bone)) skinBones->Append(bone);
        // The duplicate test matters, because the per-face edge lists can repeat a chain. A
        // two-edge chain whose edges both lead to one face is stored as four entries and comes out
        // of here as two.
        for (KyrEdge* edge : *candidateEdges[k])
          if (!skinEdges->Locate(edge)) skinEdges->Append(edge);
      }
      // The skin list itself is handed over and not copied, so it must not be deleted in this
      // method.
      jointFaces.Append(skin);
      jointBones.Append(skinBones);
      jointEdges.Append(skinEdges);
    }
  }
  // The bones and edges have been copied into the joint lists, so only the per-face containers are
  // freed, not what they point to.
  for (KyrListPtrKyrFilletBoneData* list : candidateBones) delete list;
  for (KyrListPtrKyrEdge* list : candidateEdges) delete list;
}

// For each bone, the free faces across its end edges that continue it smoothly; a free face
// too large for a joint is refused for every later bone.
void KyrGMLiveRibbonSorter::ComputePreCompleteJointFaces(
    const KyrListPtrKyrFilletBoneData& bones, const KyrListPtrKyrFace& freeFaces, bool radiusCheck,
    KyrListPtrKyrFace& candidates, KyrListPtrListPOfKyrFilletBoneData& candidateBones,
    KyrListPtrListPOfKyrEdge& candidateEdges) {
  const int level = Level();
  // This level changes two things below: how end edges are split into chains, and whether a chain
  // that does not run from side to side can still count as an end.
  const bool setback = level >= KyrOrxVersionLevel_FilletRecog_MultiFaceSetbackJoint;
  const double angle = Tolerance().GetAngleTolerance();
  KyrListPtrKyrFace allBoneFaces, refused;
  KyrFilletBoneData::GetAllBoneFaces(bones, allBoneFaces);
  for (KyrFilletBoneData* bone : bones) {
    if (bone == nullptr || _Body == nullptr) continue;
    KyrListPtrKyrFace faces, sides[2];
    bone->GetBoneFaces(faces);
    bone->GetSupportFaces(sides[0], sides[1]);
    KyrGMFilletBorderAnalyzer* analyzer = nullptr;
    KyrListPtrKyrEdge tracks[2];
    KyrListPtrKyrVertex unusedVertices[2];
    GetBoneBorderAnalyzer(bone, analyzer, &tracks[0], &tracks[1], &unusedVertices[0],
                          &unusedVertices[1], 5462);
    KyrListPtrKyrEdge sidedTrack[2], sidedUnknown[2], transversal;
    KyrListPtrKyrVertex trackVertices[2], unknownVertices[2], sideVertices[2];
    // Without an analyzer the sided lists and `transversal` stay empty, so the bone has no end
    // edges to start from.
    if (analyzer != nullptr) {
      analyzer->GetSidedTrackEdges(sidedTrack, &trackVertices);
      analyzer->GetSidedUnknownEdges(sidedUnknown, &unknownVertices);
      analyzer->GetTransEdges(transversal);
    }
    const bool hasTracks = tracks[0].Size() + tracks[1].Size() > 0;
    // A side's vertices are those of its track edges plus those of its unknown edges, so an end
    // chain that stops on an unknown edge can still be assigned to a side.
    for (int s = 0; s < 2; ++s) {
      sideVertices[s] = trackVertices[s];
      for (KyrVertex* vertex : unknownVertices[s])
        if (!sideVertices[s].Locate(vertex)) sideVertices[s].Append(vertex);
    }
    // End groups of transversal edges.
    KyrListPtrListPOfKyrEdge ends;
    // Below the setback level, transversal edges are chained purely by connection. From that level
    // on they are first split by connected group of bone faces, so two chains that touch but
    // border separate groups remain two ends.
    if (!setback) {
      KyrGMTessformUtilities::GetGroupsOfConnexEdges(transversal, *_Body, ends);
    } else {
      KyrListPtrKyrFace bounded, endFaces;
      TopologicalBasic::GetBnddFaces(transversal, _Body, bounded);
      // The transversal edges bound faces on both their sides; only those belonging to the bone
      // are grouped.
      endFaces = Among(bounded, faces);
      KyrListPtrListPOfKyrFace faceGroups;
      KyrGMTessformUtilities::GetGroupsOfConnexFaces(endFaces, *_Body, faceGroups);
      for (KyrListPtrKyrFace* group : faceGroups) {
        KyrListPtrKyrEdge borders, onGroup;
        KyrGMTessformUtilities::GetBorders(*group, borders, nullptr, 0, nullptr);
        for (KyrEdge* edge : borders)
          if (transversal.Locate(edge) && !onGroup.Locate(edge)) onGroup.Append(edge);
        // Each group passes the same `ends` list, so the loop relies on the call adding its chains
        // to those already there.
        KyrGMTessformUtilities::GetGroupsOfConnexEdges(onGroup, *_Body, ends);
        delete group;
      }
    }
    // `own` and `ownEdges` run in parallel for this bone: free faces accepted as joint faces, and
    // the chains leading to them. `reached` holds smooth neighbours that are not free, which serve
    // only the gap search after the loop.
    KyrListPtrKyrFace own, reached;
    KyrListPtrListPOfKyrEdge ownEdges;
    for (KyrListPtrKyrEdge* end : ends) {
      if (end == nullptr) continue;
      KyrListPtrKyrCell cells;
      for (KyrEdge* edge : *end) cells.Append(edge);
      KyrVertex* x1 = nullptr;
      KyrVertex* x2 = nullptr;
      KyrPersistentUtilities::FindPseudoWireExtremities(cells, x1, x2);
      bool spans = x1 != nullptr && x2 != nullptr;
      // With tracks present, an end has to run from one side to the other, in either direction: x1
      // on side 1 and x2 on side 0 passes, both on side 0 alone does not. Without tracks, two
      // non-null extremities are enough.
      if (spans && hasTracks)
        spans = (sideVertices[0].Locate(x1) && sideVertices[1].Locate(x2)) ||
                (sideVertices[1].Locate(x1) && sideVertices[0].Locate(x2));
      if (!spans) {
        bool counts = false;
        // At the setback level, a chain that does not span is still kept when a face across it,
        // outside the bone, is one of the bone's supports on either side.
        if (setback) {
          KyrListPtrKyrFace bounded, outside;
          TopologicalBasic::GetBnddFaces(*end, _Body, bounded);
          for (KyrFace* face : bounded)
            if (!faces.Locate(face)) outside.Append(face);
          counts = KyrGMTessformUtilities::HaveCommonElements(outside, sides[0]) ||
                   KyrGMTessformUtilities::HaveCommonElements(outside, sides[1]);
        }
        if (!counts) continue;
      }
      // Each edge is tested separately, since one end may lead to several faces, but what gets
      // recorded for a face is the whole chain.
      for (KyrEdge* edge : *end) {
        if (edge == nullptr) continue;
        // An end edge that is a negligible crossing contributes nothing.
        KyrListPtrKyrEdge alone, none;
        alone.Append(edge);
        if (KyrGMLiveFilletUtilities::IsMicroCrossing(_Config, _Factory, alone, none, none))
          continue;
        KyrListPtrKyrFace bounded;
        TopologicalBasic::GetBnddFaces(edge, _Body, bounded);
        // Exactly two faces are needed to tell the bone's side from the far side. If both belong
        // to the bone, `other` is a bone face and the next test rejects it; if neither does,
        // `other` is null.
        if (bounded.Size() != 2) continue;
        KyrFace* other = faces.Locate(bounded[1])
                             ? bounded[2]
                             : (faces.Locate(bounded[2]) ? bounded[1] : nullptr);
        if (other == nullptr || faces.Locate(other) || refused.Locate(other)) continue;
        // Only a continuity result of 2 under the angle tolerance lets the neighbour count as
        // continuing the bone.
        if (KyrGMTessformUtilities::GetEdgeContinuity(_Config, _Body, edge, &angle) != 2) continue;
        const int k = own.Locate(other);
        // A face already accepted for this bone gets the chain appended again without a duplicate
        // test; ComputePreCompleteJointGroups removes the repeats.
        if (k != 0) {
          ownEdges[k]->Append(*end);
          continue;
        }
        // A face that passes goes to `own` if it is free and to `reached` if not. A free face that
        // fails goes to `refused`; a face that is not free and fails is recorded nowhere. With
        // `radiusCheck` false, nothing is refused.
        const bool passes = !radiusCheck || IsFaceWithinFilletRadiusRange(other);
        if (!freeFaces.Locate(other)) {
          if (passes && !reached.Locate(other)) reached.Append(other);
        } else if (passes) {
          own.Append(other);
          ownEdges.Append(new KyrListPtrKyrEdge(*end));
        } else {
          refused.Append(other);
        }
      }
    }
    // The gap search needs an unambiguous setting: two ends and exactly two non-free faces beyond
    // them. It has to run before the merge below, because it adds its faces to `own` and
    // `ownEdges`.
    if (level >= KyrOrxVersionLevel_FilletRecog_BoneSupportSiding && reached.Size() == 2 &&
        ends.Size() == 2)
      AddTwoFaceGapJointFaces(reached[1], reached[2], faces, allBoneFaces, sideVertices, candidates,
                              own, ownEdges);
    // `ownEdges` holds copies of these chains, so they can be freed before the merge.
    for (KyrListPtrKyrEdge* end : ends) delete end;
    // The bone's faces are merged into the lists shared by all bones. The first bone to reach a
    // face creates its entry; a later bone that reaches the same face extends that entry, which is
    // how one joint comes to list several bones.
    for (int k = 1; k <= own.Size(); ++k) {
      const int at = candidates.Locate(own[k]);
      if (at == 0) {
        candidates.Append(own[k]);
        auto* list = new KyrListPtrKyrFilletBoneData;
        list->Append(bone);
        candidateBones.Append(list);
        candidateEdges.Append(new KyrListPtrKyrEdge(*ownEdges[k]));
      } else {
        candidateBones[at]->Append(bone);
        candidateEdges[at]->Append(*ownEdges[k]);
      }
      delete ownEdges[k];
    }
  }
}

// Two faces K that fill the gap between the two faces a bone reaches (each meets both reached
// faces, they meet each other, and nothing else surrounds the pair) become candidates of the
// bone when one of their other border chains runs from one side vertex to another of one side.
void KyrGMLiveRibbonSorter::AddTwoFaceGapJointFaces(KyrFace* reached1, KyrFace* reached2,
                                                    const KyrListPtrKyrFace& boneFaces,
                                                    const KyrListPtrKyrFace& allBoneFaces,
                                                    const KyrListPtrKyrVertex sideVertices[2],
                                                    const KyrListPtrKyrFace& candidates,
                                                    KyrListPtrKyrFace& ownFaces,
                                                    KyrListPtrListPOfKyrEdge& ownEdges) {
  // Both own lists are extended in step below, so they must start with equal sizes.
  if (ownFaces.Size() != ownEdges.Size() || reached1 == nullptr || reached2 == nullptr ||
      _Body == nullptr)
    return;
  // The neighbour search takes lists, hence the one-face lists next to the pair.
  KyrListPtrKyrFace pair, one1, one2;
  pair.Append(reached1);
  pair.Append(reached2);
  one1.Append(reached1);
  one2.Append(reached2);
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(pair, borders, nullptr, 0, nullptr);
  const int n = borders.Size();
  KyrGMTessformUtilities utilities(_Config);
  KyrListPtrKyrFace around1, around2, around;
  utilities.GetConnectedFacesProvidedSharpness(one1, *_Body, 2, around1);
  utilities.GetConnectedFacesProvidedSharpness(one2, *_Body, 2, around2);
  utilities.GetConnectedFacesProvidedSharpness(pair, *_Body, 2, around);
  // The counts hold when each border edge of the pair leads to one neighbour and exactly two
  // neighbours are common. For two separate four-sided faces n is 8: each has 4 neighbours, 4 + 4
  // = 8, and with two of them shared the union is 6, which is n - 2. With one shared face the
  // union would be 7 and the method returns.
  if (around1.Size() + around2.Size() != n || around.Size() != n - 2) return;
  const KyrListPtrKyrFace gap = Among(around1, around2);
  if (gap.Size() != 2 || Among(gap, boneFaces).Size() > 0) return;
  if (!KyrGMTessformUtilities::AreConnected(*gap[1], *gap[2])) return;
  // A face of any bone is ruled out, not just one of the current bone; otherwise a joint could
  // claim faces that another bone holds.
  if (allBoneFaces.Locate(gap[1]) || allBoneFaces.Locate(gap[2])) return;
  for (KyrFace* face : gap) {
    // A face that is already a candidate keeps its existing entry, and the current bone is not
    // added to it here.
    if (ownFaces.Locate(face) || candidates.Locate(face)) continue;
    KyrEdge* edge1 = SingleCommonEdge(face, reached1);
    KyrEdge* edge2 = SingleCommonEdge(face, reached2);
    if (edge1 == nullptr || edge2 == nullptr) continue;
    // Without the edges to the two reached faces, the remaining border falls into chains. On a
    // four-sided face where those two edges are opposite each other, two chains of one edge each
    // are left.
    KyrListPtrKyrEdge others;
    KyrGMTessformUtilities::GetBorders(face, others);
    others.RemoveValue(edge1);
    others.RemoveValue(edge2);
    KyrListPtrListPOfKyrEdge chains;
    KyrGMTessformUtilities::GetGroupsOfConnexEdges(others, *_Body, chains);
    bool added = false;
    for (KyrListPtrKyrEdge* chain : chains) {
      KyrListPtrKyrVertex ends;
      KyrGMTessformUtilities::GetExtremities(*chain, ends, nullptr);
      // Both chain ends must lie on the same side of the bone, unlike an end chain, which runs
      // from one side to the other.
      const bool sameSide = ends.Size() == 2 &&
                            ((sideVertices[0].Locate(ends[1]) && sideVertices[0].Locate(ends[2])) ||
                             (sideVertices[1].Locate(ends[1]) && sideVertices[1].Locate(ends[2])));
      // `added` keeps the face from being entered twice if two chains qualify, while the loop goes
      // on so that every chain is deleted. The edge list is empty because no end edge leads to the
      // face, but it is still needed to keep the lists parallel.
      if (sameSide && !added) {
        ownFaces.Append(face);
        ownEdges.Append(new KyrListPtrKyrEdge);
        added = true;
      }
      delete chain;
    }
  }
}

// Builds one piece per usable joint group and reports it in `created`, and also in `trueJoints`
// unless it has a single bone that is not closed on the joint. Pieces whose faces were taken into
// a joint are appended to `absorbed`; `working` is only read, so removing them from it is left to
// the caller.
void KyrGMLiveRibbonSorter::ComputePreCompleteSkeleton(const KyrListPtrKyrDRepSeed& working,
                                                       KyrListPtrKyrDRepSeed& created,
                                                       KyrListPtrKyrDRepSeed& trueJoints,
                                                       KyrListPtrKyrDRepSeed& absorbed) {
  if (_OtherCellManifolds.Size() == 0) return;
  KyrListPtrKyrCellManifold manifolds;
  _OtherCellManifolds.ConvertTo(manifolds);
  KyrListPtrKyrFace freeFaces;
  KyrGMTessformUtilities::GetFaces(manifolds, freeFaces);
  KyrListPtrKyrFace boneFaces;
  KyrFilletBoneData::GetAllBoneFaces(_PreliminaryBones, boneFaces);
  // Faces held by preliminary bones are taken out, so a bone cannot find another bone's face as a
  // free joint face.
  if (boneFaces.Size() > 0) {
    KyrListPtrKyrFace kept;
    for (KyrFace* face : freeFaces)
      if (boneFaces.Locate(face) == 0) kept.Append(face);
    freeFaces = kept;
  }
  KyrListPtrListPOfKyrFace jointFaces;
  KyrListPtrListPOfKyrFilletBoneData jointBones;
  KyrListPtrListPOfKyrEdge jointEdges;
  ComputePreCompleteJointGroups(_PreliminaryBones, freeFaces, jointFaces, jointBones, jointEdges);
  const int level = Level();
  const bool setback = level >= KyrOrxVersionLevel_FilletRecog_MultiFaceSetbackJoint;
  // Whether the supports of a ribbon piece meet `faces` in exactly one of its whole sides; the
  // faces of that side in `side`.
  auto wholeSideIn = [](KyrGMLiveFilletRibbonPiece* piece, const KyrListPtrKyrFace& faces,
                        KyrListPtrKyrFace& side) {
    KyrListPtrKyrFace sides[2];
    piece->GetSupportFaces(sides[0], sides[1]);
    KyrListPtrKyrFace met;
    for (int s = 0; s < 2; ++s)
      for (KyrFace* face : sides[s])
        if (faces.Locate(face) && !met.Locate(face)) met.Append(face);
    // `met` gathers the supports of both sides found in `faces`, and a side matches only if it
    // equals `met` exactly. With sides {A, B} and {C}, faces holding A and B match the first side;
    // A alone, or A, B and C together, match neither.
    if (met.Size() == 0) return false;
    for (int s = 0; s < 2; ++s) {
      bool same = sides[s].Size() > 0;
      for (KyrFace* face : sides[s])
        if (!met.Locate(face)) same = false;
      for (KyrFace* face : met)
        if (!sides[s].Locate(face)) same = false;
      if (same) {
        side = sides[s];
        return true;
      }
    }
    return false;
  };
  // Groups are handled from last to first, so pieces are created and registered in the reverse of
  // the group order.
  for (int g = jointFaces.Size(); g >= 1; --g) {
    if (jointFaces[g]->Size() == 0 || jointBones[g]->Size() == 0) continue;
    const KyrListPtrKyrFace& joint = *jointFaces[g];
    const KyrListPtrKyrFilletBoneData& groupBones = *jointBones[g];
    const KyrListPtrKyrEdge& endEdges = *jointEdges[g];
    bool single = false;
    // A group with one bone gives a piece only at the setback level. If the bone is not closed on
    // the joint, the piece is still created and registered but is not a true joint.
    if (groupBones.Size() == 1) {
      if (!setback) continue;
      single = !IsBoneClosedOnJoint(groupBones[1], joint);
    }
    KyrListPtrKyrDRepSeed swallowed;
    // Pieces of the group's bones lying wholly in the corner.
    if (setback) {
      for (KyrFilletBoneData* bone : groupBones) {
        if (bone == nullptr) continue;
        KyrListPtrKyrFace boneFaces, sides[2];
        bone->GetBoneFaces(boneFaces);
        bone->GetSupportFaces(sides[0], sides[1]);
        KyrListPtrKyrDRepSeed pieces, candidates;
        bone->GetObjectList(pieces);
        for (KyrDRepSeed* seed : pieces) {
          KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
          KyrListPtrKyrFace side;
          if (piece == nullptr || !wholeSideIn(piece, joint, side)) continue;
          KyrListPtrKyrFace pieceFaces;
          piece->GetRep(pieceFaces);
          KyrListPtrKyrEdge shared;
          KyrGMTessformUtilities::GetCommonBoundingEdges(pieceFaces, side, shared);
          // A piece that meets the corner side along an end edge lies across the bone's end and is
          // not inside the corner, so it is not a candidate.
          if (KyrGMTessformUtilities::HaveCommonElements(shared, endEdges)) continue;
          candidates.Append(seed);
        }
        if (candidates.Size() == 0) continue;
        KyrListPtrKyrFace taken, rest;
        KyrDRepSeed::GetAllReps(candidates, taken);
        // Taking the candidates must not break up the bone. What remains is split into connected
        // groups: none or one is accepted, two need the further test below, and three or more
        // leave all candidates in place.
        for (KyrFace* face : boneFaces)
          if (!taken.Locate(face)) rest.Append(face);
        KyrListPtrListPOfKyrFace restGroups;
        if (_Body != nullptr && rest.Size() > 0)
          KyrGMTessformUtilities::GetGroupsOfConnexFaces(rest, *_Body, restGroups);
        bool take = restGroups.Size() < 2;
        // With two remainders, each must still touch every non-empty support side through faces
        // outside both the bone and the joint. One remainder that has lost a side blocks the whole
        // bone's candidates, since they are taken together or not at all.
        if (restGroups.Size() == 2) {
          take = true;
          for (KyrListPtrKyrFace* restGroup : restGroups) {
            KyrListPtrKyrFace adjacent, outside;
            KyrGMTessformUtilities::GetAdjacentFaces(*restGroup, *_Body, adjacent);
            for (KyrFace* face : adjacent)
              if (!boneFaces.Locate(face) && !joint.Locate(face)) outside.Append(face);
            for (int s = 0; s < 2; ++s)
              if (sides[s].Size() > 0 &&
                  !KyrGMTessformUtilities::HaveCommonElements(outside, sides[s]))
                take = false;
          }
        }
        for (KyrListPtrKyrFace* restGroup : restGroups) delete restGroup;
        if (take)
          for (KyrDRepSeed* seed : candidates)
            if (!swallowed.Locate(seed)) swallowed.Append(seed);
      }
      // Ribbon pieces of the run resting with one whole side on the corner.
      KyrListPtrKyrFace groupBoneFaces;
      KyrFilletBoneData::GetAllBoneFaces(groupBones, groupBoneFaces);
      for (KyrDRepSeed* seed : working) {
        KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
        KyrListPtrKyrFace side;
        if (piece == nullptr || swallowed.Locate(seed) || !wholeSideIn(piece, joint, side))
          continue;
        KyrListPtrKyrFace pieceFaces;
        piece->GetRep(pieceFaces);
        // Pieces sharing faces with the group's bones were judged by the loop above, so this one
        // looks only at others. Its end-edge test is the reverse: here the piece must have an end
        // edge on its border to be swallowed.
        if (KyrGMTessformUtilities::HaveCommonElements(pieceFaces, groupBoneFaces)) continue;
        KyrListPtrKyrEdge borders;
        KyrGMTessformUtilities::GetBorders(pieceFaces, borders, nullptr, 0, nullptr);
        if (KyrGMTessformUtilities::HaveCommonElements(borders, endEdges)) swallowed.Append(seed);
      }
    }
    // Preliminary bones crossing the corner.
    if (level >= KyrOrxVersionLevel_FilletRecog_CrossedSetbackJoint && groupBones.Size() < 3 &&
        _Body != nullptr && _Factory != nullptr) {
      // The tracks are the edges along which the group's bones meet their supports. They are the
      // starting point for following the joint's border past the bones.
      KyrListPtrKyrEdge tracks;
      for (KyrFilletBoneData* bone : groupBones) {
        if (bone == nullptr) continue;
        KyrListPtrKyrFace boneFaces, sides[2];
        bone->GetBoneFaces(boneFaces);
        bone->GetSupportFaces(sides[0], sides[1]);
        for (int s = 0; s < 2; ++s) {
          KyrListPtrKyrEdge shared;
          KyrGMTessformUtilities::GetCommonBoundingEdges(boneFaces, sides[s], shared);
          for (KyrEdge* edge : shared)
            if (!tracks.Locate(edge)) tracks.Append(edge);
        }
      }
      // Tracks are propagated along the joint's border edges, and `beyond` keeps only what was
      // newly reached, that is, the continuation of the tracks around the corner.
      KyrListPtrKyrEdge borders, reached, beyond;
      KyrGMTessformUtilities::GetBorders(joint, borders, nullptr, 0, nullptr);
      double angle = Tolerance().GetAngleTolerance();
      KyrGMTessformUtilities::PropagateEdgesAmongEdges(_Config, *_Factory, *_Body, tracks, borders,
                                                       reached, 1, nullptr, 1, &angle);
      for (KyrEdge* edge : reached)
        if (!tracks.Locate(edge)) beyond.Append(edge);
      KyrListPtrListPOfKyrEdge runs;
      KyrGMTessformUtilities::GetGroupsOfConnexEdges(beyond, *_Body, runs);
      KyrListPtrKyrVertex trackVertices;
      if (tracks.Size() > 0) KyrGMTessformUtilities::GetVerticesFromEdges(tracks, trackVertices);
      // Three runs can be reduced to the two wanted by dropping any that has more than one vertex
      // on the tracks. Entries are set to null first and removed after the loop, so the index r
      // stays valid meanwhile.
      if (runs.Size() == 3)
        for (int r = 1; r <= runs.Size(); ++r) {
          KyrListPtrKyrVertex vertices;
          KyrGMTessformUtilities::GetVerticesFromEdges(*runs[r], vertices);
          int common = 0;
          for (KyrVertex* vertex : vertices) common += trackVertices.Locate(vertex) ? 1 : 0;
          if (common > 1) {
            delete runs[r];
            runs[r] = nullptr;
          }
        }
      runs.RemoveNulls();
      // Exactly two runs are needed, one for each side that a crossing bone has to connect.
      if (runs.Size() == 2) {
        KyrListPtrKyrVertex v1, v2;
        KyrGMTessformUtilities::GetVerticesFromEdges(*runs[1], v1);
        KyrGMTessformUtilities::GetVerticesFromEdges(*runs[2], v2);
        for (KyrFilletBoneData* other : _PreliminaryBones) {
          if (other == nullptr || groupBones.Locate(other)) continue;
          KyrListPtrKyrFace otherFaces, sides[2];
          other->GetBoneFaces(otherFaces);
          other->GetSupportFaces(sides[0], sides[1]);
          if (!KyrGMTessformUtilities::HaveCommonElements(sides[0], joint) &&
              !KyrGMTessformUtilities::HaveCommonElements(sides[1], joint))
            continue;
          // The edges shared by the joint and the other bone must form a chain with one extremity
          // on each run, in either order. A chain that starts and stops on the same run does not
          // cross the corner.
          KyrListPtrKyrEdge shared;
          KyrListPtrKyrFace onJoint, onOther;
          KyrGMTessformUtilities::GetCommonBoundingEdges(joint, otherFaces, shared, onJoint,
                                                         onOther);
          KyrListPtrKyrCell cells;
          for (KyrEdge* edge : shared) cells.Append(edge);
          KyrVertex* e1 = nullptr;
          KyrVertex* e2 = nullptr;
          KyrPersistentUtilities::FindPseudoWireExtremities(cells, e1, e2);
          if (e1 == nullptr || e2 == nullptr) continue;
          if (!((v1.Locate(e1) && v2.Locate(e2)) || (v1.Locate(e2) && v2.Locate(e1)))) continue;
          KyrListPtrKyrDRepSeed pieces, crossing;
          other->GetObjectList(pieces);
          // `onOther` holds the other bone's faces along the shared edges, so pieces are picked by
          // contact with the joint and the rest of that bone is left alone.
          KyrDRepSeed::GetAllPieces(pieces, onOther, crossing);
          for (KyrDRepSeed* seed : crossing)
            if (!swallowed.Locate(seed)) swallowed.Append(seed);
        }
      }
      // Runs dropped earlier were deleted on the spot and their null entries removed, so each list
      // is freed once.
      for (KyrListPtrKyrEdge* run : runs) delete run;
    }
    // The piece: the corner faces, then the faces of the swallowed pieces.
    KyrListPtrKyrFace faces(joint);
    KyrListPtrKyrFace swallowedFaces;
    KyrDRepSeed::GetAllReps(swallowed, swallowedFaces);
    KyrGMTessformUtilities::AppendWithoutDuplicates(faces, swallowedFaces);
    auto* piece = new KyrGMLiveFilletCompleteSkeletonPiece(faces);
    // The context is made of faces of the group's bones connected to the piece. It is added after
    // construction, separately from the faces the piece is built from.
    KyrListPtrKyrFace groupBoneFaces, context;
    KyrFilletBoneData::GetAllBoneFaces(groupBones, groupBoneFaces);
    KyrGMTessformUtilities::GetConnectedFaces(faces, groupBoneFaces, context);
    piece->AddFaces(context);
    absorbed.Append(swallowed);
    created.Append(piece);
    if (!single) trueJoints.Append(piece);
    // The same pointer now sits in `created`, possibly in `trueJoints`, and with the sorter's
    // registration, so this method must not delete it.
    RegisterCompleteSkeletonPiece(piece);
  }
  // `joint`, `groupBones` and `endEdges` refer directly into these lists, so they can be freed
  // only once all groups are done. This also covers the groups skipped by `continue`.
  for (KyrListPtrKyrFace* list : jointFaces) delete list;
  for (KyrListPtrKyrFilletBoneData* list : jointBones) delete list;
  for (KyrListPtrKyrEdge* list : jointEdges) delete list;
}
