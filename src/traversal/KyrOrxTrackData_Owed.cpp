#include "KyrOrxTrackData_Owed.h"

#include "KyrNotYetBuilt.h"

bool KyrOrxTrackDataOwed::IsHiddenSeamQueryActive(KyrGeoFactory*) {
  KYR_NOT_YET_BUILT("KyrTopHiddenSeamCellQuery::IsActive");
}
