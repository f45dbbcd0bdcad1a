#pragma once

#include "KyrCrvParam.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;

/// The point of an edge curve at a parameter of one of its curves, where an existing point may
/// already stand: a hint that stands at that parameter (its parameter on `curve` equal to
/// `param` within the curve's parametric epsilon, KyrCurve::IsEqualForCrvParam) is answered
/// itself; otherwise a new point of `factory`, placed on `curve` at `param`
/// (KyrGeoFactory::CreatePointOnEdgeCurve). Hints are optional (null) and only taken when they
/// are points of `edgeCurve`; the first hint that stands there is answered.
///
/// A hint at another parameter is never answered, however near it lies: two parameters a little
/// apart (closer than the resolution) keep two points, so that what runs between them keeps its
/// extent on the curve.
///
/// `orientation` tells on which side of the parameter the point is wanted along the edge curve:
/// 1 after it, -1 before it, 2 either side. On the exact curves of this platform an edge curve
/// has one point per parameter, so the answer does not depend on it; another value is a null
/// report and answers null.
///
/// A null factory, curve or edge curve is a null report and answers null. When no hint stands
/// there and the factory refuses the point (a parameter outside the curve's limits, a curve that
/// is not one of the edge curve's), the answer is null, without report.
KyrPointOnEdgeCurve* ComputePointOnEdgeCurve(KyrGeoFactory* factory, KyrCurve* curve,
                                             const KyrCrvParam& param, KyrEdgeCurve* edgeCurve,
                                             short orientation, KyrPointOnEdgeCurve* hint1,
                                             KyrPointOnEdgeCurve* hint2);
