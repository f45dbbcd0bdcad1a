#pragma once

class KyrCrvLimits;
class KyrCurve;
class KyrSoftwareConfiguration;

/// The length of `curve` between `limits` (null: the curve's own limits, which for lines and
/// p-lines reach the infinite length): the integral of the norm of its first derivative,
/// by Gauss-Legendre quadrature of 5 points on 8 sub-intervals of the limits, the number of
/// sub-intervals doubled until two successive answers differ by at most `tolerance` (a length;
/// at most 1024 sub-intervals). Exact for lines. `configuration` (may be null) is the caller's
/// software configuration; no behaviour depends on it yet. A null curve is a null report and
/// answers 0.
double KyrCrvLength(const KyrCurve* curve, const KyrCrvLimits* limits,
                    const KyrSoftwareConfiguration* configuration, double tolerance);
