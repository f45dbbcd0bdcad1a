// Operations of the intersection vertex that later stages of the engine provide: duplication,
// streams, point cells, healing, touch-down, and the geometric queries that need the bounding
// vertices' walks.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

KyrSubdOccurence* KyrSubdIntersectionVertex::Clone(KyrCloneManager&, KyrOrxHashTableWithAssoc&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::Clone");
}

void KyrSubdIntersectionVertex::CopyData(KyrSubdOccurence*, KyrCloneManager&,
                                         KyrOrxHashTableWithAssoc&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CopyData");
}

KyrSubdOccurence* KyrSubdIntersectionVertex::CreateSubd(KyrVqduplicateManager*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CreateSubd");
}

void KyrSubdIntersectionVertex::Stream(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::Stream");
}

void KyrSubdIntersectionVertex::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::UnStream");
}

KyrSubdStatus KyrSubdIntersectionVertex::ComputeHealedResult(KyrSubdOccurence*, KyrSubdOccurence*,
                                                             int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ComputeHealedResult");
}

KyrSubdStatus KyrSubdIntersectionVertex::HealingPostTreatment(KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::HealingPostTreatment");
}

KyrSubdStatus KyrSubdIntersectionVertex::ValidateTouchDown(KyrSubdOccurence*, double,
                                                           KyrSubdBoolean, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ValidateTouchDown");
}
void KyrSubdIntersectionVertex::VisuVertex(int, int, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::VisuVertex");
}
void KyrSubdIntersectionVertex::BuildWireWirePointJournal(int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::BuildWireWirePointJournal");
}
void KyrSubdIntersectionVertex::ShowPoint(int, int, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ShowPoint");
}
void KyrSubdIntersectionVertex::CleanContainerTwins() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CleanContainerTwins");
}
KyrVqCell* KyrSubdIntersectionVertex::RetrieveCommonCell(KyrVqShell*, KyrSubdIntersectionVertex*,
                                                         KyrSubdIntersectionVertex**,
                                                         KyrSubdIntersectionVertex**) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::RetrieveCommonCell");
}
KyrSubdOccurence* KyrSubdIntersectionVertex::FindOrLinkOnEdgeOf(KyrSubdEdge*,
                                                                KyrSubdIntersectionVertex**) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::FindOrLinkOnEdgeOf");
}
void KyrSubdIntersectionVertex::RetrieveACuttingFace(int, KyrSubdVertex*&, KyrSubdBoundingFace*&,
                                                     KyrSurParam*&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::RetrieveACuttingFace");
}
