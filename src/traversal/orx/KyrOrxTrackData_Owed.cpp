/*
 * Forwards calls to the hidden-seam query and builds cell trackers with their settings, handing
 * them out as base pointers so that callers need not see the implementation class.
 */
#include "KyrOrxTrackData_Owed.h"

#include "KyrOrxCellTrackerImp.h"
#include "KyrString.h"
#include "KyrTopHiddenSeamCellQuery.h"
#include "KyrTopOperator.h"

bool KyrOrxTrackDataOwed::IsHiddenSeamQueryActive(KyrGeoFactory* factory) {
  return KyrTopHiddenSeamCellQuery::IsActive(factory);
}

KyrOrxCellTracker* KyrOrxTrackDataOwed::CreateUnsmartTracker(KyrTopOperator* op) {
  KyrOrxCellTrackerImp* tracker = op ? op->CreateCellTracker() : nullptr;
  if (!tracker) return nullptr;
  tracker->SetMultiDimensionTrack(1);
  tracker->SetAllowTrackIfImageAdjFacesNotFaces(1);
  tracker->SetSingleRespIfCardEquivAdjacFacesEqualOne(1);
  return tracker;
}

KyrOrxCellTracker* KyrOrxTrackDataOwed::CreateNickNamingTracker(
    KyrSoftwareConfiguration* configuration, bool completeJournal, const char* operatorId) {
  // The name is a local that ends with this call. Without an operatorId the tracker gets a null
  // pointer, not an empty name.
  const KyrString name(operatorId ? operatorId : "");
  return new KyrOrxCellTrackerImp(
      configuration, completeJournal ? KyrOrxJournalMode_Complete : KyrOrxJournalMode_Reported,
      operatorId ? &name : nullptr);
}
