// KyrGMLiveRibbonSorter: bone border data

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

void KyrGMLiveRibbonSorter::GetBoneBorderAnalyzer(
    KyrFilletBoneData* /*bone*/, KyrGMFilletBorderAnalyzer*& /*analyzer*/,
    KyrListPtrKyrEdge* /*trackEdges1*/, KyrListPtrKyrEdge* /*trackEdges2*/,
    KyrListPtrKyrVertex* /*vertices1*/, KyrListPtrKyrVertex* /*vertices2*/, int /*debugTag*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GetBoneBorderAnalyzer");
}

int KyrGMLiveRibbonSorter::ComputeBoneTrackEdges(
    const KyrListPtrKyrFace& /*faces*/, KyrListPtrKyrFace& /*side1*/, KyrListPtrKyrFace& /*side2*/,
    KyrListPtrKyrVertex& /*vertices1*/, KyrListPtrKyrVertex& /*vertices2*/,
    KyrListPtrKyrEdge& /*trackEdges1*/, KyrListPtrKyrEdge& /*trackEdges2*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeBoneTrackEdges");
}

long KyrGMLiveRibbonSorter::ComputeBoneSideData(
    int /*i*/, const KyrListPtrKyrFilletBoneData& /*bones*/,
    const KyrListPtrKyrFace& /*pieceFaces*/, KyrListPtrKyrVertex& /*vertices1*/,
    KyrListPtrKyrVertex& /*vertices2*/, KyrListPtrKyrEdge& /*trackEdges1*/,
    KyrListPtrKyrEdge& /*trackEdges2*/, KyrListPtrKyrEdge& /*absorbed1*/,
    KyrListPtrKyrEdge& /*absorbed2*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeBoneSideData");
}

bool KyrGMLiveRibbonSorter::IsEdgeAlongFilletCircle(KyrEdge* /*edge*/, KyrFace* /*face*/,
                                                    const KyrListPtrKyrEdge& /*trackEdges*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::IsEdgeAlongFilletCircle");
}
