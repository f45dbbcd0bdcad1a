#pragma once

// Private helper of the factory's makers of planes and circles (KyrGeoFactory_Geometry.cpp,
// KyrGeoFactory_Curves.cpp), so that a circle about a normal has the frame of the plane about
// that normal.

#include "KyrMathVector.h"

/// The u direction about the unit normal `n`: the coordinate axis least aligned with it (x, then
/// y, then z on ties) made orthogonal to it and unit.
KyrMathVector KyrGeoFirstDirectionAbout(const KyrMathVector& n);
