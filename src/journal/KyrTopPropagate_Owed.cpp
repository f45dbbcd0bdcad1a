// Members of the seam attribute and of the cell-tracking data that the attribute propagation
// calls and that are built with their own classes.

#include "KyrNotYetBuilt.h"
#include "KyrTraversalIdOnlyAttributes.h"
#include "KyrCellTrackingData.h"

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
