/*
 * Provides entry points for the tracking code whose bodies consist only of the not-yet-built
 * report, each naming the member it depends on; no argument is read.
 */
#include "KyrOrxTrackData_Owed.h"

#include "KyrNotYetBuilt.h"

bool KyrOrxTrackDataOwed::IsHiddenSeamQueryActive(KyrGeoFactory*) {
  KYR_NOT_YET_BUILT("KyrTopHiddenSeamCellQuery::IsActive");
}

KyrOrxCellTracker* KyrOrxTrackDataOwed::CreateUnsmartTracker(KyrTopOperator*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::SetAllowTrackIfImageAdjFacesNotFaces");
}

KyrOrxCellTracker* KyrOrxTrackDataOwed::CreateNickNamingTracker(KyrSoftwareConfiguration*, bool,
                                                                const char*) {
  KYR_NOT_YET_BUILT("KyrOrxCellTrackerImp::KyrOrxCellTrackerImp");
}
