#pragma once

class KyrGeoFactory;

// Calls of the tracking data and seam attributes on members that other parts of the library
// build; each answers as the member will once it exists.
namespace KyrOrxTrackDataOwed {
/// KyrTopHiddenSeamCellQuery::IsActive(factory).
bool IsHiddenSeamQueryActive(KyrGeoFactory* factory);
}  // namespace KyrOrxTrackDataOwed
