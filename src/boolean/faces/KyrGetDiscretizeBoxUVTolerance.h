#pragma once

class KyrGeoFactory;

/// The tolerance of the discretisation of (u, v) boxes of `factory`: with m x 10^e the decimal
/// form of 1.1 x the factory's resolution (1 <= m < 10), `tolerance` = m x 5e-6 when `fine` is
/// non-zero, else m x 5e-7; answers e - 5, or e - 6. Without factory the default tolerance's
/// resolution serves.
int GetDiscretizeBoxUVTolerance(const KyrGeoFactory* factory, double& tolerance, int fine);
