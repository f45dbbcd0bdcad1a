#pragma once

#include "KyrGeometricManifold.h"

class KyrMathPlane;
class KyrMathPoint;
class KyrMathVector;

/// The live-body interface of a plane manifold: cell manifolds on one plane, kept as the point of
/// the plane nearest the world origin and a normal.
class KyrPlaneManifold : public KyrGeometricManifold {
 public:
  /// The interface's meta object (over KyrGeometricManifold).
  static const KyrMetaClass* MetaObject() { return KyrOrxPlatformMetaObject("KyrPlaneManifold"); }

  /// Sets the representation to `manifolds`, the plane through `origin` with the normal `normal`
  /// (kept as given), and colours the cells.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathPoint& origin,
                    const KyrMathVector& normal) = 0;
  /// The stored origin (the foot of the perpendicular from the world origin) and normal.
  virtual void GetOriginAndNormal(KyrMathPoint& origin, KyrMathVector& normal) = 0;
  /// The platform plane through the origin with the normal.
  virtual void GetMathPlane(KyrMathPlane& plane) = 0;
};
