#pragma once

class KyrGeoFactory;

/// The UV-box discretisation tolerance of `factory`, from its resolution r: with 1.1 r written
/// m x 10^e (1 <= m < 10), `tolerance` is m x 5e-6 with `fine` and m x 5e-7 without, and the
/// answer is e - 5 or e - 6 respectively. A null factory takes the default tolerance.
int GetDiscretizeBoxUVTolerance(KyrGeoFactory* factory, double& tolerance, unsigned char fine);
