#pragma once

class KyrBody;
class KyrGeoFactory;
class KyrMathPoint;
class KyrMathVector;
class KyrVqBody;

/// Makes the closed cylinder of radius `radius` standing on the disc of centre `base`, its axis
/// along z, `height` high, as a new body of `factory`: three faces (the lateral face on a
/// cylinder and two planar caps) in one closed shell of one volume of one lump, three edges (the
/// two circles and the seam, the meridian at angle 0 towards x) and two vertices at the seam's
/// ends. Null, with no body made, when it cannot be made: a coordinate of `base` that is not
/// finite or not below the factory's infinite length, a radius not above the factory's
/// resolution, or a height not above it, or a radius or a height not below the infinite length
/// (all checked before anything is made); null too, what was made left in the factory, should
/// the factory refuse a piece of the geometry.
KyrBody* KyrMakeCylinder(KyrGeoFactory& factory, const KyrMathPoint& base, double radius,
                         double height);

/// Builds into `body` the closed cylinder of radius `radius` about the line through `foot` along
/// `z`, from height `z0` to `z1` along it (the cylinder's own parameters), its seam the meridian
/// towards `x` (`x`, `y`, `z` a right-handed orthonormal frame): one lump of one volume bounded by
/// one closed shell of three faces, each with orientation 1 (outwards). False when the factory
/// refuses a piece of the geometry (what was made is left in the body); the arguments are not
/// checked.
bool KyrBuildClosedCylinder(KyrGeoFactory& factory, KyrVqBody* body, const KyrMathPoint& foot,
                            const KyrMathVector& x, const KyrMathVector& y, const KyrMathVector& z,
                            double radius, double z0, double z1);
