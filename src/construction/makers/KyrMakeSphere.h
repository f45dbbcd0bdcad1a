#pragma once

class KyrBody;
class KyrGeoFactory;
class KyrMathPoint;

/// Makes the solid ball of centre `centre` and of radius `radius`, its poles on the line
/// through the centre along z, as a new body of `factory`: two faces on one sphere (the
/// longitudes from 0 to pi and from pi to 2 pi, measured from x) in one closed shell of one
/// volume of one lump, two edges (the seam, the meridian at longitude 0, and the meridian at
/// longitude pi, each from the south pole to the north pole) and the two poles as their
/// vertices; each face's loop is its two meridians and has no edge at the poles, where its
/// parameter rectangle collapses. Null, with no body made, when it cannot be made: a coordinate
/// of `centre` that is not finite or not below the factory's infinite length, or a radius not
/// above the factory's resolution or not below the infinite length; null too, what was made
/// left in the factory, should the factory refuse a piece of the geometry.
KyrBody* KyrMakeSphere(KyrGeoFactory& factory, const KyrMathPoint& centre, double radius);
