#pragma once

#include "KyrGeometricManifold.h"

class KyrMathAxis;
class KyrMathPoint;
class KyrMathVector;

/// The live-body interface of a cone manifold: cell manifolds on one cone, kept as its summit,
/// its axis direction and its angle (radians).
class KyrConeManifold : public KyrGeometricManifold {
 public:
  /// The interface's meta object (over KyrGeometricManifold).
  static const KyrMetaClass* MetaObject() { return KyrOrxPlatformMetaObject("KyrConeManifold"); }

  /// Sets the representation to `manifolds`, the summit to the origin of `axis`, the direction to
  /// its third direction and the angle to `angle` (radians), and colours the cells.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis,
                    double angle) = 0;
  /// The summit.
  virtual void GetSummit(KyrMathPoint& summit) = 0;
  /// The axis direction.
  virtual void GetAxisDirection(KyrMathVector& direction) = 0;
  /// The angle, in radians, between a generatrix and the plane square to the axis (the face
  /// analyzer's cone angle).
  virtual double GetAngle() = 0;
};
