// KyrGMLiveRibbonSorter: edge crossing test

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

bool KyrGMLiveRibbonSorter::KeepEdgeCrossing(
    int /*i*/, const KyrListPtrKyrFilletBoneData& /*bones*/,
    const KyrListPtrKyrFace& /*pieceFaces*/, const KyrListPtrKyrDRepSeed& /*pieces*/,
    KyrListPtrKyrDRepSeed& /*reported*/, KyrListPtrKyrDRepSeed* /*objects*/, int /*firstKey*/,
    int /*secondKey*/, bool /*withoutFirstKey*/, bool /*skeleton*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::KeepEdgeCrossing");
}

void KyrGMLiveRibbonSorter::IsCrossingKept(
    const KyrListPtrKyrFilletBoneData& /*bones*/, const KyrListPtrKyrEdge& /*group*/,
    const KyrListPtrKyrFace& /*boneFaces*/, const KyrListPtrKyrFace& /*pieceFaces*/,
    const KyrListPtrKyrVertex /*sideVertices*/[2], const KyrListPtrKyrVertex /*trackVertices*/[2],
    const KyrListPtrKyrVertex /*unknownVertices*/[2], const KyrListPtrKyrEdge& /*trackEdges*/,
    const KyrListPtrKyrEdge /*sidedTrack*/[2], const KyrListPtrKyrEdge /*sidedUnknown*/[2],
    bool& /*kept*/, bool& /*keptByExtraVertices*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::IsCrossingKept");
}

bool KyrGMLiveRibbonSorter::IsCrossingThroughSides(KyrVertex* /*end1*/, KyrVertex* /*end2*/,
                                                   const KyrListPtrKyrVertex& /*groupVertices*/,
                                                   const KyrListPtrKyrVertex& /*side1*/,
                                                   const KyrListPtrKyrVertex& /*side2*/,
                                                   const KyrListPtrKyrFace& /*boneFaces*/,
                                                   const KyrListPtrKyrFace& /*pieceFaces*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::IsCrossingThroughSides");
}

bool KyrGMLiveRibbonSorter::IsPairedFace(KyrFace* /*face*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::IsPairedFace");
}
