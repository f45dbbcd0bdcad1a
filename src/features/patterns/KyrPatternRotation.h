#pragma once

#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"

/// Whether `t` is a rotation about an axis (a proper orthogonal matrix other than the identity
/// whose translation is orthogonal to the axis, so that the axis points stay fixed), within
/// `tolerance` on the coefficients. When it is, gives the point of the axis closest to the
/// origin, the unit direction of the axis and the angle (in ]0, pi], counter-clockwise about
/// the direction).
bool KyrGetRotationOf(const KyrMathTransformation& t, KyrMathPoint& origin,
                      KyrMathVector& direction, double& angle, double tolerance = 1.0e-9);
