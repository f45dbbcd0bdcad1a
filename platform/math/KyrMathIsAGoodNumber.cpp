/*
 * Accepts finite doubles only, by way of std::isfinite.
 */
#include "KyrMathIsAGoodNumber.h"

#include <cmath>

bool KyrMathIsAGoodNumber(double value) { return std::isfinite(value); }
