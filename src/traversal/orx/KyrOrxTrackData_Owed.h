#pragma once

class KyrGeoFactory;

// Calls of the tracking data and seam attributes on members of the hidden-seam query and of the
// cell tracker, gathered in one place.
namespace KyrOrxTrackDataOwed {
/// KyrTopHiddenSeamCellQuery::IsActive(factory).
bool IsHiddenSeamQueryActive(KyrGeoFactory* factory);
}  // namespace KyrOrxTrackDataOwed

class KyrOrxCellTracker;
class KyrTopOperator;

namespace KyrOrxTrackDataOwed {
/// The cell tracker of `op` (KyrTopOperator::CreateCellTracker) set up for the unsmart-geometry
/// check: multi-dimension tracking, tracking allowed when the images of the adjacent faces are
/// not faces (KyrOrxCellTrackerImp::SetAllowTrackIfImageAdjFacesNotFaces) and a single answer
/// when one equivalent adjacent face is found (SetSingleRespIfCardEquivAdjacFacesEqualOne), each
/// with 1; null when none can be made.
KyrOrxCellTracker* CreateUnsmartTracker(KyrTopOperator* op);
}  // namespace KyrOrxTrackDataOwed

class KyrSoftwareConfiguration;

namespace KyrOrxTrackDataOwed {
/// A new cell tracker (KyrOrxCellTrackerImp, made with `configuration`, the journal mode 1 when
/// `completeJournal` else 0, and the operator name `operatorId`), owned by the caller.
KyrOrxCellTracker* CreateNickNamingTracker(KyrSoftwareConfiguration* configuration,
                                           bool completeJournal, const char* operatorId);
}  // namespace KyrOrxTrackDataOwed
