// KyrGMLiveRibbonSorter: crossing edge groups and crossed faces

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

void KyrGMLiveRibbonSorter::GroupCrossingEdges(
    KyrFilletBoneData* /*bone*/, const KyrListPtrKyrEdge& /*crossing*/,
    const KyrListPtrKyrEdge& /*sharp*/, const KyrListPtrKyrEdge /*sidedTrack*/[2],
    const KyrListPtrKyrEdge& /*transversal*/, const KyrListPtrKyrVertex /*trackVertices*/[2],
    const KyrListPtrKyrVertex /*unknownVertices*/[2], KyrListPtrListPOfKyrEdge& /*groups*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GroupCrossingEdges");
}

void KyrGMLiveRibbonSorter::SplitCrossedFacesByDirection(
    const KyrListPtrKyrFilletBoneData& /*bones*/, const KyrListPtrKyrEdge& /*group*/,
    const KyrListPtrKyrFace& /*crossFaces*/, const KyrListPtrKyrFace& /*pieceFaces*/,
    const KyrListPtrKyrDRepSeed& /*touching*/, const KyrListPtrKyrEdge& /*trackEdges*/,
    KyrListPtrKyrFace& /*pieceSide*/, KyrListPtrKyrFace& /*boneSide*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SplitCrossedFacesByDirection");
}

void KyrGMLiveRibbonSorter::SplitCrossedFaces(
    const KyrListPtrKyrEdge& /*group*/, bool /*keptByExtraVertices*/,
    const KyrListPtrKyrFace& /*crossFaces*/, const KyrListPtrKyrFace& /*pieceFaces*/,
    const KyrListPtrKyrDRepSeed& /*touching*/, const KyrListPtrKyrEdge /*sidedTrack*/[2],
    const KyrListPtrKyrEdge& /*transversal*/, const KyrListPtrKyrEdge /*sidedUnknown*/[2],
    const KyrListPtrKyrVertex /*trackVertices*/[2],
    const KyrListPtrKyrVertex /*unknownVertices*/[2], KyrListPtrKyrFace& /*pieceSide*/,
    KyrListPtrKyrFace& /*boneSide*/, KyrListPtrListPOfKyrDRepSeed& /*reported*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SplitCrossedFaces");
}
