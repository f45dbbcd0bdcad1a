#pragma once

class KyrCrvParam;
class KyrCurve;
class KyrSurParam;
class KyrSurface;

/// The sign of the crossing of `curve` at `t` through `surface` at `uv`: 1 when the curve runs
/// along the surface's normal there, -1 against it, 0 when it is tangent (the cosine of the
/// angle between its tangent and the normal within the angle tolerance of the surface) or when
/// either derivative is null.
short KyrCrossingSign(const KyrCurve& curve, const KyrCrvParam& t, const KyrSurface& surface,
                      const KyrSurParam& uv);
