#pragma once

class KyrCurve;
class KyrMathPoint;
class KyrMathVector;

/// Whether `curve` is a circle run at a constant speed, affine in its angle: a circle, a p-circle
/// of a plane whose axes are orthogonal and of one length (within 1e-12 relative), a p-conic
/// whose half diameters are orthogonal and of one length (a circle of a sphere, or of a cylinder
/// or a cone square to its axis) while its map leaves (u, v) as made, a p-line along a parallel of an elementary surface (at a constant v) or along a meridian of a sphere
/// or of a torus (at a constant u), or an edge curve whose reference curve is one of these at
/// any depth (through the linear maps of the edge curves). A parallel of radius 0 is of these
/// kinds all the same (KyrGetCircleOfCurve then refuses it).
bool KyrIsCircularCurve(const KyrCurve& curve);

/// Gives the circle that a circular curve (KyrIsCircularCurve) runs along: its centre, and its
/// unit normal C' x C'' / |C' x C''|, which turns with the sense of the curve (the sense of
/// increasing parameters turns counterclockwise about it). Read at the middle of the curve's
/// limits. Answers false, the outputs unchanged, for a curve that is not circular or that is
/// degenerate there (a parallel of radius 0).
bool KyrGetCircleOfCurve(const KyrCurve& curve, KyrMathPoint& centre, KyrMathVector& normal);
