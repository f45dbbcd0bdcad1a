#pragma once

#include "KyrGeoOperator.h"
#include "KyrGeoPointSolutions.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrElementarySurface;
class KyrGeoFactory;
class KyrPoint;
class KyrPointOnSurface;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Projection of a point on a surface, along the normal or along a given direction, within
/// parameter limits. Handled surfaces: the plane, the cylinder, the cone, the sphere and the
/// torus. On the plane the projection is the foot of the point (along
/// the direction when one is given); it is a solution when it lies in the limits widened by the
/// tolerance, and it is then moved into them. A direction parallel to the plane (within an angle
/// of 1.0e-12 radian) gives no solution, unless the point lies on the plane within the tolerance:
/// the point itself is then the solution. The distance of a solution is the length from the point
/// to it. On the other surfaces, along the normal the solution is the foot of the point (the
/// surface's nearest point: for a point on the axis of revolution, the one at the angle 0) when
/// it falls in the limits widened by the tolerance; along a direction the solutions are the
/// points where the line through the point along the direction meets the surface
/// (KyrGeoLineCylinder, KyrGeoLineRevolution, at the tolerance) within the limits widened by it,
/// nearest first, and the point itself when the line lies on the surface.
///
/// Use: create with KyrCreateProjection; SetLimits, SetTolerance (optional); Run; step through
/// the solutions (Beginning, Next) and read each (GetSurParam, GetDistance, GetMathPoint,
/// GetPoint); Remove. Reading before a successful Run or without a current solution raises
/// KyrGeoOperatorsError kNotRun or kBadArgument.
class KyrProjectionPtSur : public KyrGeoOperator {
 public:
  /// The projection of `point` on `surface` along `direction` (null: along the normal). A null
  /// factory or surface, or a null direction vector, raises KyrGeoOperatorsError kBadArgument; a
  /// surface other than a plane or an elementary surface kUnsupportedOperands.
  KyrProjectionPtSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     const KyrMathPoint& point, KyrSurface* surface,
                     const KyrMathDirection* direction, int skill);
  ~KyrProjectionPtSur() override;

  /// Sets the parameter limits of the surface (empty: the surface's own).
  void SetLimits(const KyrSurLimits& limits);
  /// Sets the tolerance, a length (raised to the factory's resolution when smaller).
  void SetTolerance(double tolerance);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of solutions (0 or 1 on a plane and along the normal).
  int GetNumberOfSolutions() const;
  /// Goes back before the first solution.
  void Beginning();
  /// Steps to the next solution; false after the last.
  bool Next();
  /// The surface parameter of the current solution.
  KyrSurParam GetSurParam() const;
  /// The distance from the point to the current solution.
  double GetDistance() const;
  /// The position of the current solution.
  KyrMathPoint GetMathPoint() const;
  /// A new point on the surface at the current solution, made in the factory (which holds it;
  /// the caller removes it when done); null when the factory refuses it.
  KyrPointOnSurface* GetPoint() const;

 private:
  using Solution = KyrGeoPointSolutions<KyrSurParam>::Solution;
  const Solution& Current(const char* member) const;
  /// The solutions on a cylinder, a cone, a sphere or a torus.
  void RunElementary(const KyrElementarySurface& surface, double tolerance);

  KyrMathPoint point_;
  KyrSurface* surface_;
  bool hasDirection_;
  KyrMathDirection direction_;
  double tolerance_ = 0.0;
  KyrSurLimits limits_;
  KyrGeoPointSolutions<KyrSurParam> solutions_;
};

/// Makes the projection of `point` on `surface` along `direction` (null: the normal) on
/// `factory` with `configuration` and the skill value `skill`; the caller releases it with
/// Remove. Errors: see KyrProjectionPtSur.
KyrProjectionPtSur* KyrCreateProjection(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        const KyrMathPoint& point, KyrSurface* surface,
                                        const KyrMathDirection* direction, int skill);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrProjectionPtSur* KyrCreateProjection(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        const KyrPoint* point, KyrSurface* surface,
                                        const KyrMathDirection* direction, int skill);
