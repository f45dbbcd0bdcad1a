#pragma once

class KyrCrvLimits;
class KyrEdgeCurve;
class KyrMathPoint;
class KyrPCurve;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrSurface;

/// The sign of a curve on one of two surfaces that meet along it: 1 or -1 for a transversal
/// crossing (see GetCrossingAndSignature), 3 when the two surfaces touch with normals in the
/// same direction, 4 when they touch with opposite normals, 5 when unknown, 0 when unset.
using KyrIntersectionSign = int;
/// The crossing code of a curve on one of two surfaces that meet along it: 1 for a transversal
/// crossing, 4 for a contact of tangent surfaces, 5 when not computed, 6 when unset (the
/// engine decodes the codes 1 to 6 into its configuration signs).
using KyrIntersectionCrossing = int;

/// Sign values given by GetCrossingAndSignature.
constexpr KyrIntersectionSign kKyrSignPositive = 1;
constexpr KyrIntersectionSign kKyrSignNegative = -1;
constexpr KyrIntersectionSign kKyrSignTangentSameDirection = 3;
constexpr KyrIntersectionSign kKyrSignTangentOppositeDirection = 4;
/// Crossing values given by GetCrossingAndSignature.
constexpr KyrIntersectionCrossing kKyrCrossingTransversal = 1;
constexpr KyrIntersectionCrossing kKyrCrossingTangent = 4;

/// The sign convention of the curves of two surfaces at an angle, the one place where it is
/// set: a curve whose tangent T gives T . (N1 x N2) = `along` (N1, N2 the unit normals of
/// surface 1 and surface 2) has the sign -1 on surface 1 when `along` > 0, else 1, and the
/// opposite sign on surface 2. The surface/surface intersection and GetCrossingAndSignature
/// both give it. The engine reads the sides of the cut faces from these signs; the union, the
/// intersection and both differences of two overlapping boxes fix which of the two readings is
/// right (with the other one the union comes out as the intersection and the differences swap).
constexpr KyrIntersectionSign KyrTransversalSignOnFirst(double along) {
  return along > 0.0 ? kKyrSignNegative : kKyrSignPositive;
}

/// The signs and crossings, on `surface1` (index 0) and on `surface2` (index 1), of the edge
/// curve `edgeCurve` along which the two surfaces meet, each drawn there by a p-curve
/// (`pcurve1` on `surface1` between `limits1`, `pcurve2` on `surface2` between `limits2`).
/// The codes are those of the surface/surface intersection (KyrIntersectionSurSur), taken at
/// `at` when given (its foot on the edge curve) and otherwise at the middle of `limits1`, with
/// T the tangent of the edge curve in the sense of its own parameter and N1, N2 the unit
/// normals of the surfaces:
/// - surfaces at an angle: the sign of KyrTransversalSignOnFirst (T . (N1 x N2)) on surface 1
///   (-1 when that product is positive), the opposite sign on surface 2; crossing 1 on both;
/// - tangent surfaces (over `surLimits1` and `surLimits2`, by the rule of KyrGeoPlanePair that
///   the surface/surface intersection and the identical-surface test share; empty limits are
///   the surfaces' own): sign 3 on both when N1 . N2 > 0, 4 otherwise; crossing 4 on both.
/// The codes do not depend on which side of the edge each face lies: the engine reads the sides
/// of its faces itself. `configuration` may be null.
/// Handled surfaces: two planes, or a plane and a cylinder, whose normals are taken at the point
/// (their feet on each surface); they touch where 2 R |N1 x N2| is within the resolution (R the
/// cylinder's radius), the rule by which the surface/surface intersection tells a tangent
/// meridian from two crossing ones. Raises KyrGeoOperatorsError kBadArgument for a null curve or
/// surface, a p-curve that is not on its surface, or when the parameter of the point on the
/// edge curve cannot be found (an edge curve that is not straight and, without `at`, does not
/// hold `pcurve1`); kUnsupportedOperands for other pairs of surfaces.
void GetCrossingAndSignature(KyrSoftwareConfiguration* configuration, KyrEdgeCurve* edgeCurve,
                             KyrPCurve* pcurve1, KyrPCurve* pcurve2, const KyrCrvLimits& limits1,
                             const KyrCrvLimits& limits2, KyrSurface* surface1,
                             KyrSurface* surface2, const KyrSurLimits& surLimits1,
                             const KyrSurLimits& surLimits2, KyrIntersectionSign signs[2],
                             KyrIntersectionCrossing crossings[2],
                             const KyrMathPoint* at = nullptr);
