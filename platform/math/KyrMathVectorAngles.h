#pragma once

#include "KyrMathVector.h"

/// The angle between two vectors, in [0, pi] (0 when either is null).
double KyrMathGetAngle(const KyrMathVector& a, const KyrMathVector& b);
/// Whether two vectors are parallel or opposite within `angle` radians (by default the model's
/// angle tolerance, half a degree); a null vector is parallel to every vector.
bool KyrMathIsParallel(const KyrMathVector& a, const KyrMathVector& b, double angle = 0.0087266463);
