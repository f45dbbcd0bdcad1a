#pragma once

#include "KyrGeometricManifold.h"

class KyrMathLine;

/// The live-body interface of a cylinder manifold: cell manifolds on one cylinder, kept as an
/// axis line (its origin the point of the line nearest the world origin) and a radius.
class KyrCylinderManifold : public KyrGeometricManifold {
 public:
  /// The interface's meta object (over KyrGeometricManifold).
  static const KyrMetaClass* MetaObject() {
    return KyrOrxPlatformMetaObject("KyrCylinderManifold");
  }

  /// Sets the representation to `manifolds`, the axis `axis` (origin made canonical) and the
  /// radius `radius`, and colours the cells.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathLine& axis,
                    double radius) = 0;
  /// The radius.
  virtual double GetRadius() = 0;
  /// The axis line.
  virtual void GetAxis(KyrMathLine& axis) = 0;
};
