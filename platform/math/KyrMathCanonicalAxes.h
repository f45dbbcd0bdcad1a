#pragma once

#include "KyrMathPoint.h"
#include "KyrMathVector.h"

/// The origin of the model space, (0, 0, 0).
inline const KyrMathPoint KyrMathO(0.0, 0.0, 0.0);

/// The unit vector of the X axis, (1, 0, 0).
inline const KyrMathVector KyrMathI(1.0, 0.0, 0.0);

/// The unit vector of the Y axis, (0, 1, 0).
inline const KyrMathVector KyrMathJ(0.0, 1.0, 0.0);

/// The unit vector of the Z axis, (0, 0, 1).
inline const KyrMathVector KyrMathK(0.0, 0.0, 1.0);
