#pragma once

class KyrOrxObject;

/// Whether `object` is geometry of the planar kinds this platform builds exactly: planes, lines,
/// circles, p-curves on planes, edge curves whose curves at every depth are such curves, and
/// points (cartesian points, points on such curves or surfaces, macro points of such points).
/// The checkers answer "no error" for these: analytic planar geometry is valid by construction
/// (the factory refuses degenerate input and edge curves check their members). Null and any
/// other object answer false.
bool KyrGeoIsPlanarGeometry(const KyrOrxObject* object);

/// Whether `object` is exact analytic geometry that holds no error to find: the planar kinds
/// above, the cylinders, cones, spheres and tori of this platform (their creators and readers
/// refuse an unsound definition), the p-lines on them that do not shrink to a point (a parallel
/// of radius 0, at the pole of a sphere or the apex of a cone, is a degenerate curve, which this
/// test leaves to the checks of degenerate geometry), edge curves whose curves at every depth are
/// such curves, and points on such curves or surfaces (macro points of such points). Null and any
/// other object answer false.
bool KyrGeoIsExactGeometry(const KyrOrxObject* object);
