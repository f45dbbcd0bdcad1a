#pragma once

class KyrBody;
class KyrGeoFactory;
class KyrMathPoint;

/// Makes the solid ring of centre `centre` about the line through it along z, of major radius
/// `majorRadius` (from the axis to the tube's centre) and of minor radius `minorRadius` (the
/// tube's), as a new body of `factory`: one face on the torus in one closed shell of one volume
/// of one lump, two edges (the seams: the outer equator, where the tube angle is 0, and the
/// meridian circle at angle 0 about the axis, towards x) and one vertex where they cross; the
/// face's loop uses each seam twice. Null, with no body made, when it cannot be made: a
/// coordinate of `centre` that is not finite or not below the factory's infinite length, a
/// minor radius not above the factory's resolution, a major radius that does not exceed the
/// minor one by more than the resolution (a ring that would meet its axis), or a major radius
/// not below the infinite length; null too, what was made left in the factory, should the
/// factory refuse a piece of the geometry.
KyrBody* KyrMakeTorus(KyrGeoFactory& factory, const KyrMathPoint& centre, double majorRadius,
                      double minorRadius);
