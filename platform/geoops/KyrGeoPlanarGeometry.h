#pragma once

class KyrOrxObject;

/// Whether `object` is geometry of the planar kinds this platform builds exactly: planes, lines,
/// circles, p-curves on planes, edge curves whose curves at every depth are such curves, and
/// points (cartesian points, points on such curves or surfaces, macro points of such points).
/// The checkers answer "no error" for these: analytic planar geometry is valid by construction
/// (the factory refuses degenerate input and edge curves check their members). Null and any
/// other object answer false.
bool KyrGeoIsPlanarGeometry(const KyrOrxObject* object);
