// Operations of the intersection edge that later stages of the engine provide: absorption,
// model edges and clones, side tests and dead ends, disconnections, containment changes and
// destruction, dumps and self-checks, positioning, separation and homogenisation answers.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionEdge.h"

#define KYR_IE_OWED(member) KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::" member)

KyrSubdOccurence* KyrSubdIntersectionEdge::CloneSelf() { KYR_IE_OWED("CloneSelf"); }
KyrSubdBoolean KyrSubdIntersectionEdge::IsolateCleaner() { KYR_IE_OWED("IsolateCleaner"); }
void KyrSubdIntersectionEdge::Destroy(KyrSubdArrayOccurenceP*) { KYR_IE_OWED("Destroy"); }
void KyrSubdIntersectionEdge::ChangeContainerOfContent(KyrSubdOccurence*, KyrSubdOccurence*,
                                                       int) {
  KYR_IE_OWED("ChangeContainerOfContent");
}
KyrSubdBoolean KyrSubdIntersectionEdge::RetrieveOriVsMaterial() {
  KYR_IE_OWED("RetrieveOriVsMaterial");
}
void KyrSubdIntersectionEdge::SubdDumpDebug(KyrSubdBoolean) { KYR_IE_OWED("SubdDumpDebug"); }
void KyrSubdIntersectionEdge::AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP&,
                                                   KyrSubdArrayBarP&) {
  KYR_IE_OWED("AddConnectorsAndBars");
}
void KyrSubdIntersectionEdge::PropagateMultiConfused(KyrSubdBoolean) {
  KYR_IE_OWED("PropagateMultiConfused");
}
KyrSubdBoolean KyrSubdIntersectionEdge::BelongsToLyingOn(KyrSubdBoolean&) {
  KYR_IE_OWED("BelongsToLyingOn");
}
KyrSubdOccurence* KyrSubdIntersectionEdge::CreateSubd(KyrVqduplicateManager*) {
  KYR_IE_OWED("CreateSubd");
}
void KyrSubdIntersectionEdge::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("GetLinkedToDuplicateWith");
}
void KyrSubdIntersectionEdge::Dump(KyrOrxOutput&) { KYR_IE_OWED("Dump"); }
void KyrSubdIntersectionEdge::Stream(KyrOrxStream&) { KYR_IE_OWED("Stream"); }
void KyrSubdIntersectionEdge::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_IE_OWED("UnStream");
}
void KyrSubdIntersectionEdge::DisconnectBoundary(KyrSubdBoolean) {
  KYR_IE_OWED("DisconnectBoundary");
}
KyrSubdStatus KyrSubdIntersectionEdge::DisconnectInterior(KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("DisconnectInterior");
}
KyrSubdOccurence* KyrSubdIntersectionEdge::Clone(KyrCloneManager&, KyrOrxHashTableWithAssoc&) {
  KYR_IE_OWED("Clone");
}
void KyrSubdIntersectionEdge::CopyData(KyrSubdOccurence*, KyrCloneManager&,
                                       KyrOrxHashTableWithAssoc&) {
  KYR_IE_OWED("CopyData");
}
KyrSubdStatus KyrSubdIntersectionEdge::RedressGeomVsTopo() { KYR_IE_OWED("RedressGeomVsTopo"); }
KyrVqBody* KyrSubdIntersectionEdge::ComputeIntersectionBody(KyrVqBody*, int) {
  KYR_IE_OWED("ComputeIntersectionBody");
}
KyrSubdStatus KyrSubdIntersectionEdge::DisconnectClass(KyrSubdBoolean, KyrSubdArrayOccurenceP*) {
  KYR_IE_OWED("DisconnectClass");
}
KyrSubdStatus KyrSubdIntersectionEdge::HealingPostTreatment(KyrSubdBoolean) {
  KYR_IE_OWED("HealingPostTreatment");
}
KyrSubdStatus KyrSubdIntersectionEdge::Separate(KyrSubdOccurence*&, KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("Separate");
}
KyrSubdStatus KyrSubdIntersectionEdge::IsSeparatedByEdgeCurve(KyrSubdEdgeCurve*,
                                                              KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("IsSeparatedByEdgeCurve");
}
KyrSubdStatus KyrSubdIntersectionEdge::IsSeparatedByFaceSurface(KyrSubdFaceSurface*,
                                                                KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("IsSeparatedByFaceSurface");
}
KyrSubdPosition KyrSubdIntersectionEdge::Position(KyrSubdOccurence*, KyrSubdPosition&) {
  KYR_IE_OWED("Position");
}
KyrSubdPosition KyrSubdIntersectionEdge::IsPositionnedByConfusedEdge(KyrSubdConfusedEdge*) {
  KYR_IE_OWED("IsPositionnedByConfusedEdge");
}
KyrSubdPosition KyrSubdIntersectionEdge::IsPositionnedByFaceSurface(KyrSubdFaceSurface*) {
  KYR_IE_OWED("IsPositionnedByFaceSurface");
}
KyrSubdBoolean KyrSubdIntersectionEdge::NeedToBePositionned() {
  KYR_IE_OWED("NeedToBePositionned");
}
KyrSubdStatus KyrSubdIntersectionEdge::IsSeparatedByConfusedFace(KyrSubdConfusedFace*,
                                                                 KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("IsSeparatedByConfusedFace");
}
KyrSubdBoolean KyrSubdIntersectionEdge::ValidateIntersection(KyrSubdOccurence*,
                                                             KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("ValidateIntersection");
}
KyrSubdBoolean KyrSubdIntersectionEdge::IsHomogenizationSelectedByConfusedFace(
    KyrSubdConfusedFace*, KyrSubdStatus&, KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("IsHomogenizationSelectedByConfusedFace");
}
KyrSubdBoolean KyrSubdIntersectionEdge::IsHomogenizationSelectedByEdge(KyrSubdEdge*,
                                                                       KyrSubdStatus&,
                                                                       KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("IsHomogenizationSelectedByEdge");
}
KyrSubdBoolean KyrSubdIntersectionEdge::IsValidIntersection(KyrSubdOccurence*, KyrSubdOccurence*,
                                                            KyrSubdArrayVqVertexP&,
                                                            KyrSubdArrayVqEdgeP&) {
  KYR_IE_OWED("IsValidIntersection");
}
void KyrSubdIntersectionEdge::StartCleaning(KyrListPtrKyrVqCell&, KyrListPtrKyrVqCell&) {
  KYR_IE_OWED("StartCleaning");
}
void KyrSubdIntersectionEdge::CleanTouched() { KYR_IE_OWED("CleanTouched"); }
void KyrSubdIntersectionEdge::ActivateCutting(KyrVqBody*, int) { KYR_IE_OWED("ActivateCutting"); }
void KyrSubdIntersectionEdge::DesactivateCutting(KyrVqCell*) {
  KYR_IE_OWED("DesactivateCutting");
}
KyrSubdStatus KyrSubdIntersectionEdge::ValidateTouchDown(KyrSubdOccurence*, double,
                                                         KyrSubdBoolean, KyrSubdBoolean) {
  KYR_IE_OWED("ValidateTouchDown");
}
void KyrSubdIntersectionEdge::RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP&,
                                                             KyrSubdArrayFaceP&,
                                                             KyrSubdArrayFaceP&) {
  KYR_IE_OWED("RetrieveAdjacentContainerFaces");
}
KyrVqDomain* KyrSubdIntersectionEdge::GetHighestDomain() { KYR_IE_OWED("GetHighestDomain"); }
KyrSubdBoolean KyrSubdIntersectionEdge::GeometricValidationForAutocheck(KyrSubdArrayVqCellP*) {
  KYR_IE_OWED("GeometricValidationForAutocheck");
}
void KyrSubdIntersectionEdge::_GetAllContainerFaces(short, KyrOrxHashTable&, KyrOrxHashTable&,
                                                    unsigned char) {
  KYR_IE_OWED("_GetAllContainerFaces");
}
void KyrSubdIntersectionEdge::DeadEndCriteria(KyrSubdBoolean&) { KYR_IE_OWED("DeadEndCriteria"); }
KyrSubdFace* KyrSubdIntersectionEdge::RetrieveContainerFace(KyrSubdArrayFaceP*) {
  KYR_IE_OWED("RetrieveContainerFace");
}
KyrSubdFace* KyrSubdIntersectionEdge::RetrieveInterContainerFace() {
  KYR_IE_OWED("RetrieveInterContainerFace");
}
KyrSubdIntersectionSkin* KyrSubdIntersectionEdge::RetrieveShared() {
  KYR_IE_OWED("RetrieveShared");
}
KyrSubdIntersectionEdge* KyrSubdIntersectionEdge::IsolateMultiConfused(int, KyrSubdBoolean) {
  KYR_IE_OWED("IsolateMultiConfused");
}
KyrSubdBoolean KyrSubdIntersectionEdge::_IsMultiConfusedReference() {
  KYR_IE_OWED("_IsMultiConfusedReference");
}
void KyrSubdIntersectionEdge::SetFlattenedContainerFace(KyrSubdBoolean) {
  KYR_IE_OWED("SetFlattenedContainerFace");
}
void KyrSubdIntersectionEdge::DestroyIsolatedCLEAndIE() { KYR_IE_OWED("DestroyIsolatedCLEAndIE"); }
void KyrSubdIntersectionEdge::UpdateOriVsClass(KyrSubdBoolean) {
  KYR_IE_OWED("UpdateOriVsClass");
}
void KyrSubdIntersectionEdge::RetrieveBorderInRef(KyrSubdFace*, KyrVqWire*,
                                                  KyrSubdArrayOccurenceP&) {
  KYR_IE_OWED("RetrieveBorderInRef");
}
KyrSubdBoolean KyrSubdIntersectionEdge::CalculateConfusion() { KYR_IE_OWED("CalculateConfusion"); }
void KyrSubdIntersectionEdge::NewUpdatePOECS(KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                                             KyrSubdBoolean) {
  KYR_IE_OWED("NewUpdatePOECS");
}
void KyrSubdIntersectionEdge::HomogenizeCuttings() { KYR_IE_OWED("HomogenizeCuttings"); }
void KyrSubdIntersectionEdge::DestroyDegeneratedEdge(KyrVqListCells*) {
  KYR_IE_OWED("DestroyDegeneratedEdge");
}
KyrSubdStatus KyrSubdIntersectionEdge::EdgeDisconnectInterior(KyrSubdArrayOccurenceP&,
                                                              KyrSubdArrayConfusedEdgeP*,
                                                              KyrSubdArrayOccurenceP*) {
  KYR_IE_OWED("EdgeDisconnectInterior");
}
void KyrSubdIntersectionEdge::AbsorbHomogenizedCutting(int, KyrSubdEdge*) {
  KYR_IE_OWED("AbsorbHomogenizedCutting");
}
KyrVqEdge* KyrSubdIntersectionEdge::ComputeAdequatEdge() { KYR_IE_OWED("ComputeAdequatEdge"); }
int KyrSubdIntersectionEdge::IsADeadEnd() {
  KyrSubdBoolean verdict = KyrSubdBooleanUnset;
  DeadEndCriteria(verdict);
  return verdict;
}
void KyrSubdIntersectionEdge::VisuEdge(int, int, int) { KYR_IE_OWED("VisuEdge"); }
KyrSubdBoolean KyrSubdIntersectionEdge::VisuEdgeBoxUV(KyrSubdOccurence*, int, int, int) {
  KYR_IE_OWED("VisuEdgeBoxUV");
}
