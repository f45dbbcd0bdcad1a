#pragma once

// Private helpers of the records of the B-spline curve and of the p-spline: the spline's fields,
// written and read the same way for both (KyrSplineStream.cpp).

#include "KyrSplineData.h"

class KyrOrxStreamImpl;

namespace KyrSplineStream {
/// Writes Long "Degree", "NbPoles", "Rational" (0 or 1); Double "Knot" n + p + 1 times; per pole
/// its coordinates ("PoleX", "PoleY", "PoleZ" in space, "PoleU", "PoleV" in a surface's plane);
/// Double "Weight" per pole when rational.
void Write(KyrOrxStreamImpl& out, const KyrSplineData& data);
/// Reads what Write wrote for poles of `dimension` coordinates (2 or 3). Throws
/// KyrOrxStreamError kCountOutOfRange for a count out of range or larger than the bytes left, a
/// value that is not finite, or data that make no spline (KyrSplineData::IsValid).
KyrSplineData Read(KyrOrxStreamImpl& in, int dimension);
}  // namespace KyrSplineStream
