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
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"

namespace {

bool Holds(const KyrListPtrKyrVertex& vertices, KyrVertex* vertex) {
  return vertex != nullptr && vertices.Locate(vertex) != 0;
}

// Whether every vertex of `vertices` is in `among`.
bool AllIn(const KyrListPtrKyrVertex& vertices, const KyrListPtrKyrVertex& among) {
  for (KyrVertex* vertex : vertices)
    if (!among.Locate(vertex)) return false;
  return true;
}

}  // namespace

bool KyrGMLiveRibbonSorter::KeepSwitch() const {
  return Level() >= KyrOrxVersionLevel_FilletRecog_KeepEdgeCrossing ||
         (KyrOrxDebugAvailable() && KyrMathDebug::_integerGetEnv("KeepEdgeCrossing") != 0);
}

bool KyrGMLiveRibbonSorter::IsOneThreeSidedFace(const KyrListPtrKyrFace& faces) const {
  if (faces.Size() != 1 || faces[1] == nullptr) return false;
  KyrGMTessformUtilities utilities(_Config);
  return utilities.IsThreeSidedFace(faces[1], _Body, nullptr);
}

bool KyrGMLiveRibbonSorter::KeepEdgeCrossing(int i, const KyrListPtrKyrFilletBoneData& bones,
                                             const KyrListPtrKyrFace& pieceFaces,
                                             const KyrListPtrKyrDRepSeed& pieces,
                                             KyrListPtrKyrDRepSeed& reported,
                                             KyrListPtrKyrDRepSeed* objects, int firstKey,
                                             int secondKey, bool withoutFirstKey, bool skeleton) {
  if (i < 1 || i > bones.Size() || bones[i] == nullptr) return false;
  (void)pieceFaces;
  (void)pieces;
  (void)reported;
  (void)objects;
  (void)firstKey;
  (void)secondKey;
  (void)withoutFirstKey;
  (void)skeleton;
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::KeepEdgeCrossing");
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
  (void)bones;
  (void)trackVertices;
  (void)unknownVertices;
  (void)trackEdges;
  kept = false;
  keptByExtraVertices = false;
  const int level = Level();
  KyrListPtrKyrCell cells;
  for (KyrEdge* edge : group) cells.Append(edge);
  KyrVertex* end1 = nullptr;
  KyrVertex* end2 = nullptr;
  KyrPersistentUtilities::FindPseudoWireExtremities(cells, end1, end2);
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
    if (met == borders.Size() && met == group.Size()) {
      kept = true;
      return;
    }
  }
  if (level < KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition && !hasEnds) return;

  kept = IsCrossingThroughSides(end1, end2, groupVertices, sideVertices[0], sideVertices[1],
                                boneFaces, pieceFaces);

  KyrListPtrKyrEdge tracks[2] = {sidedTrack[0], sidedTrack[1]};
  KyrListPtrKyrEdge unknowns[2] = {sidedUnknown[0], sidedUnknown[1]};
  if (sideVertices[0].Size() == 0 || sideVertices[1].Size() == 0) {
    if (!KeepSwitch()) {
      if (level < KyrOrxVersionLevel_FilletRecog_KeepEdgeCrossing_SmoothOnly) return;
      const double angle = Tolerance().GetAngleTolerance();
      for (int s = 0; s < 2; ++s) {
        if (sideVertices[s].Size() > 0) continue;
        KyrListPtrKyrEdge smoothTracks, smoothUnknowns;
        KyrGMTessformUtilities::GetEdgesMatchingContinuity(_Config, _Body, tracks[s], 2,
                                                           smoothTracks, &angle);
        KyrGMTessformUtilities::GetEdgesMatchingContinuity(_Config, _Body, unknowns[s], 2,
                                                           smoothUnknowns, &angle);
        tracks[s] = smoothTracks;
        unknowns[s] = smoothUnknowns;
      }
    }
  }
  if (kept) return;
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::IsMicroCrossing");
}

bool KyrGMLiveRibbonSorter::IsCrossingThroughSides(KyrVertex* end1, KyrVertex* end2,
                                                   const KyrListPtrKyrVertex& groupVertices,
                                                   const KyrListPtrKyrVertex& side1,
                                                   const KyrListPtrKyrVertex& side2,
                                                   const KyrListPtrKyrFace& boneFaces,
                                                   const KyrListPtrKyrFace& pieceFaces) {
  if ((Holds(side1, end1) && Holds(side2, end2)) || (Holds(side2, end1) && Holds(side1, end2)))
    return true;
  if (Level() < KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition) return false;

  const bool bothOn1 = Holds(side1, end1) && Holds(side1, end2);
  const bool bothOn2 = Holds(side2, end1) && Holds(side2, end2);
  KyrListPtrKyrVertex common;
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
    return count == 1 && only != end1 && only != end2 && !other.Locate(only) &&
           !common.Locate(only);
  };
  const bool extra1 = extra(side1, side2);
  const bool extra2 = extra(side2, side1);
  if ((extra1 && bothOn2) || (extra2 && bothOn1)) return true;
  if (IsOneThreeSidedFace(boneFaces)) return false;
  return (side1.Size() > 0 && AllIn(side1, groupVertices) && (bothOn2 || extra2)) ||
         (side2.Size() > 0 && AllIn(side2, groupVertices) && (bothOn1 || extra1));
}

bool KyrGMLiveRibbonSorter::IsPairedFace(KyrFace* face) {
  if (face == nullptr) return false;
  if (_PairedFaces[0].Locate(face) || _PairedFaces[1].Locate(face)) return true;
  KyrFacePairingAttribute* pairing = KyrFacePairingAttribute::GetAttribute(face, false);
  return pairing != nullptr && pairing->GetNbPairingFaces(nullptr) > 0;
}
