#pragma once

#include <memory>

class KyrEdgeCurve;
class KyrMathSetOfPointsND;
class KyrPCurve;

/// The correspondence `mapping` of two p-curves (parameter on `pcurve1`, parameter on `pcurve2`,
/// as the p-curve intersection and the curve confusion sample a confusion) read in the
/// parameters of the edge curves that hold them, as the merged curve's creation reads a mapping:
/// an edge curve may read its p-curve through a map other than the identity. A sample whose
/// p-curve is not a curve of its edge curve (a copy in another factory) is kept as it is.
/// Raises the engine's internal error for a mapping of another dimension.
std::unique_ptr<KyrMathSetOfPointsND> KyrSubdMappingOnEdgeCurves(
    const KyrMathSetOfPointsND& mapping, KyrEdgeCurve* curve1, KyrPCurve* pcurve1,
    KyrEdgeCurve* curve2, KyrPCurve* pcurve2);
