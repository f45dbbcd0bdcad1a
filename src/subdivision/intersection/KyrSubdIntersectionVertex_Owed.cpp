// Operations of the intersection vertex that later stages of the engine provide: destruction
// with what the vertex alone holds, duplication, streams, separation and positioning answers,
// point cells, healing, and the geometric queries that need the bounding vertices' walks.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

#define KYR_IV_OWED(member) KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::" member)

void KyrSubdIntersectionVertex::Destroy(KyrSubdArrayOccurenceP*) { KYR_IV_OWED("Destroy"); }

KyrSubdOccurence* KyrSubdIntersectionVertex::Clone(KyrCloneManager&, KyrOrxHashTableWithAssoc&) {
  KYR_IV_OWED("Clone");
}

void KyrSubdIntersectionVertex::CopyData(KyrSubdOccurence*, KyrCloneManager&,
                                         KyrOrxHashTableWithAssoc&) {
  KYR_IV_OWED("CopyData");
}

KyrSubdOccurence* KyrSubdIntersectionVertex::CreateSubd(KyrVqduplicateManager*) {
  KYR_IV_OWED("CreateSubd");
}

void KyrSubdIntersectionVertex::Stream(KyrOrxStream&) { KYR_IV_OWED("Stream"); }

void KyrSubdIntersectionVertex::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_IV_OWED("UnStream");
}

KyrSubdStatus KyrSubdIntersectionVertex::ComputeHealedResult(KyrSubdOccurence*, KyrSubdOccurence*,
                                                             int) {
  KYR_IV_OWED("ComputeHealedResult");
}

KyrSubdStatus KyrSubdIntersectionVertex::HealingPostTreatment(KyrSubdBoolean) {
  KYR_IV_OWED("HealingPostTreatment");
}

KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByEdgeCurve(KyrSubdEdgeCurve*,
                                                                KyrSubdArrayOccurenceP&) {
  KYR_IV_OWED("IsSeparatedByEdgeCurve");
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByIntersectionEdge(KyrSubdIntersectionEdge*,
                                                                       KyrSubdArrayOccurenceP&) {
  KYR_IV_OWED("IsSeparatedByIntersectionEdge");
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByConfusionLimitEdge(
    KyrSubdConfusionLimitEdge*, KyrSubdArrayOccurenceP&) {
  KYR_IV_OWED("IsSeparatedByConfusionLimitEdge");
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByConfusedEdge(KyrSubdConfusedEdge*,
                                                                   KyrSubdArrayOccurenceP&) {
  KYR_IV_OWED("IsSeparatedByConfusedEdge");
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByVirtualEdge(KyrSubdVirtualEdge*,
                                                                  KyrSubdArrayOccurenceP&) {
  KYR_IV_OWED("IsSeparatedByVirtualEdge");
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByFaceSurface(KyrSubdFaceSurface*,
                                                                  KyrSubdArrayOccurenceP&) {
  KYR_IV_OWED("IsSeparatedByFaceSurface");
}
KyrSubdStatus KyrSubdIntersectionVertex::IsSeparatedByVertex(KyrSubdVertex*,
                                                             KyrSubdArrayOccurenceP&) {
  KYR_IV_OWED("IsSeparatedByVertex");
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByEdge(KyrSubdEdge*) {
  KYR_IV_OWED("IsPositionnedByEdge");
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByVertex(KyrSubdVertex*) {
  KYR_IV_OWED("IsPositionnedByVertex");
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByEdgeCurve(KyrSubdEdgeCurve*) {
  KYR_IV_OWED("IsPositionnedByEdgeCurve");
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByIntersectionEdge(
    KyrSubdIntersectionEdge*) {
  KYR_IV_OWED("IsPositionnedByIntersectionEdge");
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByConfusionLimitEdge(
    KyrSubdConfusionLimitEdge*) {
  KYR_IV_OWED("IsPositionnedByConfusionLimitEdge");
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByConfusedEdge(KyrSubdConfusedEdge*) {
  KYR_IV_OWED("IsPositionnedByConfusedEdge");
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByVirtualEdge(KyrSubdVirtualEdge*) {
  KYR_IV_OWED("IsPositionnedByVirtualEdge");
}
KyrSubdPosition KyrSubdIntersectionVertex::IsPositionnedByFaceSurface(KyrSubdFaceSurface*) {
  KYR_IV_OWED("IsPositionnedByFaceSurface");
}
KyrSubdBoolean KyrSubdIntersectionVertex::IsValidIntersection(KyrSubdOccurence*, KyrSubdOccurence*,
                                                              KyrSubdArrayVqVertexP&,
                                                              KyrSubdArrayVqEdgeP&) {
  KYR_IV_OWED("IsValidIntersection");
}
KyrSubdStatus KyrSubdIntersectionVertex::ValidateTouchDown(KyrSubdOccurence*, double,
                                                           KyrSubdBoolean, KyrSubdBoolean) {
  KYR_IV_OWED("ValidateTouchDown");
}
KyrSubdBoolean KyrSubdIntersectionVertex::GeometricValidationForAutocheck(KyrSubdArrayVqCellP*) {
  KYR_IV_OWED("GeometricValidationForAutocheck");
}
void KyrSubdIntersectionVertex::_GetAllContainerFaces(short, KyrOrxHashTable&, KyrOrxHashTable&,
                                                      unsigned char) {
  KYR_IV_OWED("_GetAllContainerFaces");
}
void KyrSubdIntersectionVertex::VisuVertex(int, int, int) { KYR_IV_OWED("VisuVertex"); }
void KyrSubdIntersectionVertex::BuildWireWirePointJournal(int) {
  KYR_IV_OWED("BuildWireWirePointJournal");
}
void KyrSubdIntersectionVertex::ShowPoint(int, int, int) { KYR_IV_OWED("ShowPoint"); }
void KyrSubdIntersectionVertex::RetrieveCuttingFaces(KyrVqShell* shell, KyrSubdArrayFaceP* faces,
                                                     KyrSubdArrayOccurenceP* parameters) {
  if (!shell || !faces || !parameters) KyrSubdBlockThrowInternalError();
  KYR_IV_OWED("RetrieveCuttingFaces");
}
void KyrSubdIntersectionVertex::CleanContainerTwins() { KYR_IV_OWED("CleanContainerTwins"); }
KyrVqCell* KyrSubdIntersectionVertex::RetrieveCommonCell(KyrVqShell*, KyrSubdIntersectionVertex*,
                                                         KyrSubdIntersectionVertex**,
                                                         KyrSubdIntersectionVertex**) {
  KYR_IV_OWED("RetrieveCommonCell");
}
KyrSubdOccurence* KyrSubdIntersectionVertex::FindOrLinkOnEdgeOf(KyrSubdEdge*,
                                                                KyrSubdIntersectionVertex**) {
  KYR_IV_OWED("FindOrLinkOnEdgeOf");
}
KyrSurface* KyrSubdIntersectionVertex::GetSupportSurface() { KYR_IV_OWED("GetSupportSurface"); }
void KyrSubdIntersectionVertex::RetrieveEndOfPropagation(int, KyrPointOnEdgeCurve*&,
                                                         KyrSubdEdge*&) {
  KYR_IV_OWED("RetrieveEndOfPropagation");
}
KyrPointOnEdgeCurve* KyrSubdIntersectionVertex::GetPointTowards(KyrSubdEdge*, int) {
  KYR_IV_OWED("GetPointTowards");
}
void KyrSubdIntersectionVertex::RetrieveACuttingFace(int, KyrSubdVertex*&, KyrSubdBoundingFace*&,
                                                     KyrSurParam*&) {
  KYR_IV_OWED("RetrieveACuttingFace");
}
KyrSubdStatus KyrSubdIntersectionVertex::MoveOn(KyrSubdOccurence*, int, int) {
  KYR_IV_OWED("MoveOn");
}
void KyrSubdIntersectionVertex::CreatePointOnFace(KyrSubdVertex*) {
  KYR_IV_OWED("CreatePointOnFace");
}
