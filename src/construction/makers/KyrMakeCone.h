#pragma once

class KyrBody;
class KyrGeoFactory;
class KyrMathPoint;

/// Makes the closed cone, or the truncated cone, standing on the disc of centre `base` and of
/// radius `bottomRadius`, its axis along z, `height` high, its top the disc of radius
/// `topRadius` (a radius of 0 is the apex), as a new body of `factory`: the lateral face on a
/// cone and a planar cap for each end that is a disc (three faces for a truncated cone, two for
/// a cone) in one closed shell of one volume of one lump; an edge for each circle and the seam
/// (the meridian at angle 0 towards x), and a vertex at each end of the seam (the apex one of
/// them). Null, with no body made, when it cannot be made: a coordinate of `base` or the top
/// that is not finite or not below the factory's infinite length; a height or the larger radius
/// not above the factory's resolution or not below the infinite length; a radius that is
/// negative, or neither 0 nor above the resolution; radii whose half angle at the apex is not
/// within the factory's angle tolerance of (0, pi / 2) (equal radii are a cylinder's). Null
/// too, what was made left in the factory, should the factory refuse a piece of the geometry.
KyrBody* KyrMakeCone(KyrGeoFactory& factory, const KyrMathPoint& base, double bottomRadius,
                     double topRadius, double height);
