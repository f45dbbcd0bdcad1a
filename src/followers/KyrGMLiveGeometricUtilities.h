#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrGeoFactory;
class KyrMathPoint;
class KyrSoftwareConfiguration;

/// The minimum distance from a point to a set of faces, with every nearest foot point.
class KyrGMLiveGeometricUtilities {
 public:
  KyrGMLiveGeometricUtilities() = delete;

  /// The nearest foot points of `point` on `faces` (then on `edges` when none lies inside a
  /// face): their surface parameters (new objects, the caller's) and face ranks. 0 when foot
  /// points were found, 1 when none, 0x80004005 on failure.
  static long GetMinDistance(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             const KyrMathPoint& point, const KyrListPtrKyrFace& faces,
                             const KyrListPtrKyrEdge& edges, double& distance,
                             KyrListPtrKyrSurParam& parameters, KyrRawCollint& ranks);
};
