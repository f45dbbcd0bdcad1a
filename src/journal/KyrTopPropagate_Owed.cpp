// Members of the cell tracker and of the seam attribute that the attribute propagation calls and
// that are built with their own classes.

#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrTraversalIdOnlyAttributes.h"
#include "KyrCellTrackingData.h"

KyrOrxCellTrackerImp::KyrOrxCellTrackerImp(KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::KyrOrxCellTrackerImp");
}
KyrOrxCellTrackerImp::KyrOrxCellTrackerImp(KyrSoftwareConfiguration*, int, const KyrString*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::KyrOrxCellTrackerImp");
}
// No tracker is ever completed here (the constructors stop), so there is nothing to release.
KyrOrxCellTrackerImp::~KyrOrxCellTrackerImp() = default;
void KyrOrxCellTrackerImp::AddOutputBody(KyrBody*, KyrOrxJournal*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::AddOutputBody");
}
int KyrOrxCellTrackerImp::GetImage(KyrCell*, KyrBody*, KyrBody*, KyrListPtrKyrCell&,
                                    KyrRawCollint*, KyrRawCollKyrLONG32*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::GetImage");
}
int KyrOrxCellTrackerImp::GetSource(KyrCell*, KyrBody*, KyrBody*, KyrListPtrKyrCell&,
                                     KyrRawCollint*, KyrRawCollKyrLONG32*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::GetSource");
}
void KyrOrxCellTrackerImp::SetMultiDimensionTrack(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetMultiDimensionTrack");
}
void KyrOrxCellTrackerImp::GetReferencedCellsInJournal(KyrOrxHashTable*, KyrOrxHashTable*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::GetReferencedCellsInJournal");
}
void KyrOrxCellTrackerImp::ClearOutputData() {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::ClearOutputData");
}
unsigned char KyrOrxCellTrackerImp::DisableUseCompleteJournal() {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::DisableUseCompleteJournal");
}
void KyrOrxCellTrackerImp::SetStrictCorrespRequired(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetStrictCorrespRequired");
}
void KyrOrxCellTrackerImp::SetAllowTrackIfImageAdjFacesNotFaces(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetAllowTrackIfImageAdjFacesNotFaces");
}
void KyrOrxCellTrackerImp::SetAllowTrackVertexByAdjEdges(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetAllowTrackVertexByAdjEdges");
}
void KyrOrxCellTrackerImp::SetAllowTrackVertexIfIntersectionOfEquivFacesIsEmpty(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetAllowTrackVertexIfIntersectionOfEquivFacesIsEmpty");
}
void KyrOrxCellTrackerImp::SetSingleRespIfCardEquivAdjacFacesEqualOne(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetSingleRespIfCardEquivAdjacFacesEqualOne");
}
void KyrOrxCellTrackerImp::SetAllowMultipleRespIfAmbiguityPersist(short) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetAllowMultipleRespIfAmbiguityPersist");
}
void KyrOrxCellTrackerImp::SetAllowMultipleRespIfAmbiguityPersistForVertex(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetAllowMultipleRespIfAmbiguityPersistForVertex");
}
void KyrOrxCellTrackerImp::SetAllowCardEquivAdjFacesInfThanCardAdjFaces(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetAllowCardEquivAdjFacesInfThanCardAdjFaces");
}
void KyrOrxCellTrackerImp::SetAllowIntersectAdjFacesToFindCommonVertexInCaseOfEdge(
    unsigned char) {
  KYR_NOT_YET_BUILT(
      "KyrOrxCellTrackerImp::SetAllowIntersectAdjFacesToFindCommonVertexInCaseOfEdge");
}
void KyrOrxCellTrackerImp::SetOriginCellBelongToJournal(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetOriginCellBelongToJournal");
}
void KyrOrxCellTrackerImp::SetPartialHashTabEdgesWithItsIncidFacesComputed(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetPartialHashTabEdgesWithItsIncidFacesComputed");
}
void KyrOrxCellTrackerImp::SetUseTassedJournal(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetUseTassedJournal");
}
void KyrOrxCellTrackerImp::SetSpecialOptionForHSManager(unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetSpecialOptionForHSManager");
}
void KyrOrxCellTrackerImp::SetCheckIfCellIsSmartInOutputBody(KyrBody*, unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetCheckIfCellIsSmartInOutputBody");
}
void KyrOrxCellTrackerImp::SetTargetHashTableAndTargetBody(KyrBody*, KyrCellHashTable*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetTargetHashTableAndTargetBody");
}
void KyrOrxCellTrackerImp::SetOperatorType() {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetOperatorType");
}
long KyrOrxCellTrackerImp::GetStoredCellsOfBody(KyrBody*, KyrCellHashTable*&) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::GetStoredCellsOfBody");
}
unsigned char KyrOrxCellTrackerImp::GetIncidentCellList(KyrCell*, KyrBody*, KyrListPtrKyrCell&,
                                                        unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::GetIncidentCellList");
}
void KyrOrxCellTrackerImp::StockListOfBorderedCells(KyrCell*, KyrCellHashTable*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::StockListOfBorderedCells");
}
void KyrOrxCellTrackerImp::ArchiveCellAsItsBorderedCellsComputed(KyrCell*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::ArchiveCellAsItsBorderedCellsComputed");
}
KyrOrxHashTableWithAssoc* KyrOrxCellTrackerImp::GetHashTabOfEdgesWithItsIncidentFaces(KyrBody*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::GetHashTabOfEdgesWithItsIncidentFaces");
}

KyrOrxSeamAttribute* KyrOrxSeamAttribute::CreateKyrOrxSeamAttribute(KyrCell*, unsigned char) {
  KYR_NOT_YET_BUILT("KyrOrxSeamAttribute::CreateKyrOrxSeamAttribute");
}
unsigned char KyrOrxSeamAttribute::SetHiddenSeamCell(KyrCell*, KyrCell*) {
  KYR_NOT_YET_BUILT("KyrOrxSeamAttribute::SetHiddenSeamCell");
}
int KyrOrxSeamAttribute::Size() { KYR_NOT_YET_BUILT("KyrOrxSeamAttribute::Size"); }
void KyrOrxSeamAttribute::GetIncidentCells(int, KyrCell*&, KyrCell*&) {
  KYR_NOT_YET_BUILT("KyrOrxSeamAttribute::GetIncidentCells");
}
void KyrOrxSeamAttribute::Dump(KyrBody*, KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("KyrOrxSeamAttribute::Dump");
}

bool KyrCellTrackingData::IsMultiCellTrackingDataRequested() {
  KYR_NOT_YET_BUILT("KyrCellTrackingData::IsMultiCellTrackingDataRequested");
}
bool KyrCellTrackingData::IsPertinentCellRecordRequested() {
  KYR_NOT_YET_BUILT("KyrCellTrackingData::IsPertinentCellRecordRequested");
}
