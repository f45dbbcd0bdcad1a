#pragma once

#include "KyrGeometricManifold.h"

class KyrMathPoint;

/// The live-body interface of a sphere manifold: cell manifolds on one sphere, kept as its centre
/// and its radius.
class KyrSphereManifold : public KyrGeometricManifold {
 public:
  /// The interface's meta object (over KyrGeometricManifold).
  static const KyrMetaClass* MetaObject() { return KyrOrxPlatformMetaObject("KyrSphereManifold"); }

  /// Sets the representation to `manifolds`, the centre and the radius, and colours the cells.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathPoint& center,
                    double radius) = 0;
  /// The centre.
  virtual void GetCenter(KyrMathPoint& center) = 0;
  /// The radius.
  virtual double GetRadius() = 0;
};
