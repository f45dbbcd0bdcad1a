#pragma once

#include "KyrGeometricManifold.h"

class KyrMathAxis;
class KyrMathPoint;
class KyrMathVector;

/// The live-body interface of a torus manifold: cell manifolds on one torus, kept as its centre,
/// its axis direction and its two radii.
class KyrTorusManifold : public KyrGeometricManifold {
 public:
  /// The interface's meta object (over KyrGeometricManifold).
  static const KyrMetaClass* MetaObject() { return KyrOrxPlatformMetaObject("KyrTorusManifold"); }

  /// Sets the representation to `manifolds`, the centre to the origin of `axis`, the direction
  /// to its third direction and the two radii, and colours the cells.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis,
                    double majorRadius, double minorRadius) = 0;
  /// The centre.
  virtual void GetCenter(KyrMathPoint& center) = 0;
  /// The axis direction.
  virtual void GetAxisDirection(KyrMathVector& direction) = 0;
  /// The distance from the centre to the tube circle.
  virtual double GetMajorRadius() = 0;
  /// The tube radius.
  virtual double GetMinorRadius() = 0;
};
