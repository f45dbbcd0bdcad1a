// KyrGMLiveRibbonSorter: precomplete joint groups and the precomplete skeleton.
//
// Joints are found as groups: the free faces that continue a bone smoothly across its end
// edges are gathered for every bone and grouped into smooth skins, each skin one joint with the
// bones that reach it and the end edges through which they do. The precomplete skeleton makes
// one complete-skeleton piece per joint of the preliminary bones.

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"

namespace {

// The faces of `faces` that are in `among`.
KyrListPtrKyrFace Among(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& among) {
  KyrListPtrKyrFace common;
  for (KyrFace* face : faces)
    if (face != nullptr && among.Locate(face)) common.Append(face);
  return common;
}

// The single edge common to two faces, null unless there is exactly one.
KyrEdge* SingleCommonEdge(KyrFace* first, KyrFace* second) {
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetCommonEdges(*first, *second, edges);
  return edges.Size() == 1 ? edges[1] : nullptr;
}

}  // namespace

void KyrGMLiveRibbonSorter::ComputePreCompleteJointGroups(
    const KyrListPtrKyrFilletBoneData& bones, const KyrListPtrKyrFace& freeFaces,
    KyrListPtrListPOfKyrFace& jointFaces, KyrListPtrListPOfKyrFilletBoneData& jointBones,
    KyrListPtrListPOfKyrEdge& jointEdges) {
  KyrListPtrKyrFace candidates;
  KyrListPtrListPOfKyrFilletBoneData candidateBones;
  KyrListPtrListPOfKyrEdge candidateEdges;
  ComputePreCompleteJointFaces(bones, freeFaces, true, candidates, candidateBones, candidateEdges);
  if (candidates.Size() > 0) {
    KyrListPtrListPOfKyrFace skins;
    TopologicalBasic::GetSmoothSkins(_Config, _Factory, candidates, _Body, skins);
    for (KyrListPtrKyrFace* skin : skins) {
      auto* skinBones = new KyrListPtrKyrFilletBoneData;
      auto* skinEdges = new KyrListPtrKyrEdge;
      for (KyrFace* face : *skin) {
        const int k = candidates.Locate(face);
        if (k == 0) continue;
        for (KyrFilletBoneData* bone : *candidateBones[k])
          if (!skinBones->Locate(bone)) skinBones->Append(bone);
        for (KyrEdge* edge : *candidateEdges[k])
          if (!skinEdges->Locate(edge)) skinEdges->Append(edge);
      }
      jointFaces.Append(skin);
      jointBones.Append(skinBones);
      jointEdges.Append(skinEdges);
    }
  }
  for (KyrListPtrKyrFilletBoneData* list : candidateBones) delete list;
  for (KyrListPtrKyrEdge* list : candidateEdges) delete list;
}

void KyrGMLiveRibbonSorter::ComputePreCompleteJointFaces(
    const KyrListPtrKyrFilletBoneData& bones, const KyrListPtrKyrFace& freeFaces, bool radiusCheck,
    KyrListPtrKyrFace& candidates, KyrListPtrListPOfKyrFilletBoneData& candidateBones,
    KyrListPtrListPOfKyrEdge& candidateEdges) {
  (void)freeFaces;
  (void)radiusCheck;
  (void)candidates;
  (void)candidateBones;
  (void)candidateEdges;
  for (KyrFilletBoneData* bone : bones)
    if (bone != nullptr) KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputePreCompleteJointFaces");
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
  if (ownFaces.Size() != ownEdges.Size() || reached1 == nullptr || reached2 == nullptr ||
      _Body == nullptr)
    return;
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
  if (around1.Size() + around2.Size() != n || around.Size() != n - 2) return;
  const KyrListPtrKyrFace gap = Among(around1, around2);
  if (gap.Size() != 2 || Among(gap, boneFaces).Size() > 0) return;
  if (!KyrGMTessformUtilities::AreConnected(*gap[1], *gap[2])) return;
  if (allBoneFaces.Locate(gap[1]) || allBoneFaces.Locate(gap[2])) return;
  for (KyrFace* face : gap) {
    if (ownFaces.Locate(face) || candidates.Locate(face)) continue;
    KyrEdge* edge1 = SingleCommonEdge(face, reached1);
    KyrEdge* edge2 = SingleCommonEdge(face, reached2);
    if (edge1 == nullptr || edge2 == nullptr) continue;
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
      const bool sameSide = ends.Size() == 2 &&
                            ((sideVertices[0].Locate(ends[1]) && sideVertices[0].Locate(ends[2])) ||
                             (sideVertices[1].Locate(ends[1]) && sideVertices[1].Locate(ends[2])));
      if (sameSide && !added) {
        ownFaces.Append(face);
        ownEdges.Append(new KyrListPtrKyrEdge);
        added = true;
      }
      delete chain;
    }
  }
}

void KyrGMLiveRibbonSorter::ComputePreCompleteSkeleton(const KyrListPtrKyrDRepSeed& working,
                                                       KyrListPtrKyrDRepSeed& created,
                                                       KyrListPtrKyrDRepSeed& trueJoints,
                                                       KyrListPtrKyrDRepSeed& absorbed) {
  (void)working;
  (void)created;
  (void)trueJoints;
  (void)absorbed;
  if (_OtherCellManifolds.Size() == 0) return;
  KyrListPtrKyrCellManifold manifolds;
  _OtherCellManifolds.ConvertTo(manifolds);
  KyrListPtrKyrFace freeFaces;
  KyrGMTessformUtilities::GetFaces(manifolds, freeFaces);
  KyrListPtrKyrFace boneFaces;
  KyrFilletBoneData::GetAllBoneFaces(_PreliminaryBones, boneFaces);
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
  for (int g = jointFaces.Size(); g >= 1; --g) {
    if (jointFaces[g]->Size() == 0 || jointBones[g]->Size() == 0) continue;
    KYR_NOT_YET_BUILT(
        "KyrGMLiveRibbonSorter::ComputePreCompleteSkeleton (skeleton piece of a group)");
  }
  for (KyrListPtrKyrFace* list : jointFaces) delete list;
  for (KyrListPtrKyrFilletBoneData* list : jointBones) delete list;
  for (KyrListPtrKyrEdge* list : jointEdges) delete list;
}
