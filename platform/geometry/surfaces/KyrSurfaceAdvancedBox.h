#pragma once

class KyrMathAdvancedBox;
class KyrSurface;
class KyrSurLimits;

/// Fills `box` with the points of `surface` over `limits`, in the shape of the box's type, and
/// answers 0 (a surface on a host, such as a rolling-ball fillet, a draft or an offset, has its
/// host's boxes); answers -1, `box` unchanged, for empty limits, for a type other than 0, 1 and 2,
/// or when the surface gives no box there.
///
/// - Type 0, the axis-aligned box: a plane's is the box of the four corners of the rectangle; an
///   elementary surface gives its exact box; any other surface
///   is enclosed by the boxes of its patches that meet the limits.
/// - Type 1, the oriented box: on a plane, the flat box of the parallelogram the rectangle maps
///   to, along the plane's first direction, the normal and their cross product; on any other
///   surface, the oriented box of the axis-aligned one.
/// - Type 2, the cloud: one oriented box (as type 1) per patch of the surface that the limits
///   meet, over the part of the patch within the limits, row by row of patches along u.
int KyrSurfaceAdvancedBox(const KyrSurface& surface, const KyrSurLimits& limits,
                          KyrMathAdvancedBox& box);
