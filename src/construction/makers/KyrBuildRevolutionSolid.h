#pragma once

class KyrGeoFactory;
class KyrMathPoint;
class KyrMathVector;
class KyrSurface;
class KyrVqBody;

/// One end of a solid of revolution along its surface's v parameter: the height `height` of its
/// circle's centre above the foot along the axis and the radius `radius` of that circle; a
/// radius of 0 is a pole or an apex, where the end collapses to one point and has no cap.
struct KyrRevolutionEnd {
  double v;
  double height;
  double radius;
};

/// Builds into `body` the closed solid bounded by the part v0 <= v <= v1 of `surface` (a surface
/// of revolution about the line through `foot` along `z`, angle 0 towards `x`, the right-handed
/// orthonormal frame `x`, `y`, `z` its own, its natural normal going out of the solid) and the
/// planar caps of the ends that do not collapse: one lump of one volume bounded by one closed
/// shell, the lateral face first, then the cap at v0 and the cap at v1, each with orientation 1.
/// The seam is the meridian at angle 0, an edge from the vertex at v0 to the vertex at v1 that
/// the lateral face uses at angle 2 pi upwards and at angle 0 downwards; each end that does not
/// collapse is a circle from the seam's vertex round with the angle, and an end that collapses
/// has no edge (its side of the lateral face's parameter rectangle is a point). False when the
/// factory refuses a piece of the geometry (what was made is left in the body); the arguments
/// are not checked.
bool KyrBuildRevolutionSolid(KyrGeoFactory& factory, KyrVqBody* body, KyrSurface* surface,
                             const KyrMathPoint& foot, const KyrMathVector& x,
                             const KyrMathVector& y, const KyrMathVector& z,
                             const KyrRevolutionEnd& low, const KyrRevolutionEnd& high);
