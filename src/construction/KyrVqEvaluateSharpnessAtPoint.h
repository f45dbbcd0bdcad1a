#pragma once

class KyrCrvParam;
class KyrEdgeCurve;
class KyrPCurve;
class KyrSurface;
struct KyrTopSharpness;

/// Decides whether an edge is sharp or smooth at the point of parameter `param` of its edge
/// curve, and with which convexity, from the normals of its two adjacent faces there.
///
/// For each side i (0, 1): the parameter is converted to p-curve `pcurveI`, which gives a
/// (u, v) parameter of `surfaceI`; n(i) is the unit normal of the surface there (the direction
/// (1, 0, 0) where the normal is null), reversed when exactly one of `firstOrientations[i]` and
/// `secondOrientations[i]` is -1. (A, B) = (n(0), n(1)) when `selector` is 1, else (n(1), n(0));
/// T is the first derivative of `edgeCurve` at `param`, reversed when `edgeOrientation` is -1.
///
/// Tolerances of the edge curve's tolerance object: T counts as null below its resolution; an
/// angle or a cosine counts as zero below its relative resolution (resolution / model size).
///
/// With a tangent, the signed angle is atan2((A x B).T, |A.B|) (+-pi/2 when |A.B| is zero);
/// without, acos(A.B). Smooth (kind 2, convexity 0) when `angularTolerance` (radians) is at least
/// the angle's magnitude and A.B >= 0; otherwise sharp (kind 1), convex (1) when the signed angle
/// is negative, concave (-1) when it is positive, convexity 0 when it is zero or there is no
/// tangent. `angle` receives the angle, made positive for a convex edge.
///
/// A null edge curve, p-curve or surface, or a parameter that the edge curve cannot carry to a
/// p-curve, is a null report: `sharpness` is then undetermined (0, 0) and `angle` 0.
void KyrVqEvaluateSharpnessAtPoint(double angularTolerance, const KyrCrvParam& param,
                                   short edgeOrientation, KyrEdgeCurve* edgeCurve,
                                   KyrPCurve* pcurve0, KyrPCurve* pcurve1, unsigned char selector,
                                   const short firstOrientations[2],
                                   const short secondOrientations[2], KyrSurface* surface0,
                                   KyrSurface* surface1, KyrTopSharpness& sharpness, double& angle);
