#pragma once

class KyrGeoFactory;

/// Whether a container of scale category `category` may be made (KyrOrxScaleValue.h): 2 for the
/// categories 0 to 6 (scales 0.001 to 1000, the range the tolerances of this platform keep
/// apart), 0 for any other.
int IsKyrOrxScaleCategoryAllowed(int category);

/// A new, empty factory of scale category `category`: the default tolerances with the resolution
/// scaled by the category's scale. The caller owns it (KyrCloseOrxContainer empties it, deleting
/// it ends it). Null for a category that is not allowed.
KyrGeoFactory* KyrCreateOrxContainer(int category);
