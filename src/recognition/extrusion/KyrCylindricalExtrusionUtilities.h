#pragma once

#include "KyrExtrusionUtilities.h"
#include "KyrListTypes.h"

/// The measures of a hole or a cylindrical pad: besides the length, the axis of its cylinder
/// (or, from the tapered-hole level on, of its cone), that axis oriented from the support
/// towards the end and the minimum and maximum diameters.
class KyrCylindricalExtrusionUtilities : public KyrExtrusionUtilities {
 public:
  KYR_DECLARE_POOL();

  KyrCylindricalExtrusionUtilities(KyrSoftwareConfiguration* configuration,
                                   KyrExtrusionManifoldAttribute* attribute);
  ~KyrCylindricalExtrusionUtilities() override;

  /// The axis of the first extruded declarative manifold: its cylinder form's axis when it has
  /// one, else the axis an analyser finds on its first face; turned to the attribute's direction
  /// when it makes an angle of 90 degrees or more with it.
  void ComputeAxis() override;
  /// The axis as ComputeAxis left it (after the length is computed).
  KyrMathLine GetRawAxis();
  /// The axis along the attribute's direction from the support to the end, starting on the
  /// feature: at the start point, or at the start point moved by the length when the direction
  /// runs from the end towards the support (the line then runs against it).
  KyrMathLine GetAxis();
  /// Twice the largest (`maximum`) or smallest radius of the extruded declarative manifolds; 0
  /// without extruded manifold.
  double GetDiameter(bool maximum);
  /// The diameters of the cone of the extruded manifolds' faces.
  void GetConicalDiameters(double& minimum, double& maximum);
  /// Twice the smallest and largest distances of the faces' vertices to the axis of the cone of
  /// the first face (not a cone: reported, outputs untouched).
  void ComputeConicalDiameters(const KyrListPtrKyrFace& faces, double& minimum, double& maximum);
};
