#pragma once

#include "KyrGeoOperator.h"
#include "KyrMathVector.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// Coupling along two edge curves: whether the projection of a point of the first edge curve
/// continues onto the second one from a point of it, within the limits given on each curve, at
/// the factory's resolution. The first point stands for the vertex projected, the second for the
/// vertex it is projected onto; the direction is the side on which the projection goes on.
/// - Both points at one place (within the resolution), each inside its limits: coupled at that
///   place. The piece shared by the two curves is a point: there is no edge curve
///   (GetEdgeCurve null); the coupling point is the first point (GetCouplingPoint) and the point
///   to project the second one (GetPOECToProject).
/// - Points at two places on two straight curves that do not lie on one line within the
///   resolution: not coupled.
/// - Points at two places on one line, or on curves that are not straight: coupled when the two
///   curves share the stretch between them. The second point must lie on the first curve and
///   the first point on the second one (within the resolution, inside the limits); the stretch
///   of the first curve from the first point to the second point's foot and the stretch of the
///   second curve from the first point's foot to the second point must each run along the other
///   (sampled points within the resolution). The edge curve (GetEdgeCurve) is the shared piece:
///   the first curve limited to its stretch (its ends the first point and the second point's
///   foot, the first curve's parameter), with the second curve merged onto it when a linear map
///   of the parameters holds it, the first curve alone otherwise. The coupling point is the
///   first point and the point to project the second one. The direction is not read here.
/// - A point outside its limits (limits given by SetLimits, none: the whole curve): not coupled.
///
/// Use: create with KyrCreateCouplingProjection; SetLimits (optional, once per curve); Run;
/// read; Remove. Reading before a successful Run raises KyrGeoOperatorsError kNotRun.
class KyrCouplingProjection : public KyrGeoOperator {
 public:
  /// The coupling of `first` from `firstPoint` with `second` from `secondPoint` along
  /// `direction`. Raises KyrGeoOperatorsError kBadArgument for a null factory, curve or point,
  /// or a point that is not on its curve.
  KyrCouplingProjection(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstPoint, KyrEdgeCurve* second,
                        KyrPointOnEdgeCurve* secondPoint, const KyrMathVector& direction);
  ~KyrCouplingProjection() override;

  /// The limits on the first curve (`mode` 0) or on the second one (`mode` 1): two points on
  /// that curve, in any order. Another mode, or a point not on the curve, raises kBadArgument.
  void SetLimits(int mode, KyrPointOnEdgeCurve* low, KyrPointOnEdgeCurve* high);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Whether the two curves are coupled.
  bool GetCoupling() const;
  /// The edge curve of the piece shared by the two curves, null when the piece is a point.
  KyrEdgeCurve* GetEdgeCurve() const;
  /// The point of the first curve where the coupling starts, null when not coupled.
  KyrPointOnEdgeCurve* GetCouplingPoint() const;
  /// The point of the second curve onto which the first point projects, null when not coupled.
  KyrPointOnEdgeCurve* GetPOECToProject() const;
  /// The direction given.
  const KyrMathVector& GetDirection() const { return direction_; }

 private:
  struct Limits {
    bool set = false;
    double low = 0.0;
    double high = 0.0;
  };
  // Whether `param` of the curve of `mode` lies inside its limits, within `slack`.
  bool Inside(int mode, double param, double slack) const;
  // The limits of the curve of `mode`: those set, else its maximal limits.
  void LimitsOf(int mode, double& low, double& high) const;
  // The run for two points apart (`params` on each curve): the stretch the curves share.
  int RunOnStretch(const double* params, double resolution);

  KyrEdgeCurve* curves_[2];
  KyrPointOnEdgeCurve* points_[2];
  KyrMathVector direction_;
  Limits limits_[2];
  bool coupled_ = false;
  KyrEdgeCurve* edgeCurve_ = nullptr;
};

/// Makes the coupling operator on `factory` with `configuration` (see the class); the caller
/// releases it with Remove.
KyrCouplingProjection* KyrCreateCouplingProjection(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* first,
    KyrPointOnEdgeCurve* firstPoint, KyrEdgeCurve* second, KyrPointOnEdgeCurve* secondPoint,
    const KyrMathVector& direction);
