#pragma once

class KyrCrvParam;
class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrMathAxis;
class KyrMathLine;
class KyrMathVector;
class KyrPCurve;
class KyrSoftwareConfiguration;
class KyrSurParam;
class KyrSurface;

/// An axis on `line`: its third direction the line's, the first two across it, chosen against
/// the x or y axis, whichever is less parallel to the line.
void BuildAxisFromLine(const KyrMathLine& line, KyrMathAxis& axis);

/// The unit normal Su x Sv of `surface` at `param` into `normal`: true when it is longer than
/// the null length of the surface's tolerances, else false with `normal` untouched. A null
/// surface is a null report and false. `flag` is not used.
bool NormalOnSurface(KyrSurface* surface, const KyrSurParam& param, KyrMathVector& normal,
                     unsigned char flag);

/// The first derivative of `curve` at `param` into `tangent`, made unit when `normalise` is
/// set and it is longer than the null length of the curve's tolerances: true then, else false
/// with the raw derivative. A null curve is a null report and false.
bool TangentToCurve(KyrCurve* curve, const KyrCrvParam& param, KyrMathVector& tangent,
                    unsigned char normalise);

/// Whether the p-curves `first` and `second` of `edgeCurve`, on one surface, meet at the same
/// surface parameter at 0.61 of the first's limits (within the factory's resolution). A missing
/// argument is a null report and false; p-curves on two surfaces are never confused.
bool PCConfusionInUV(KyrEdgeCurve* edgeCurve, KyrPCurve* first, KyrPCurve* second,
                     KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
