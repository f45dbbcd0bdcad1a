#pragma once

#include "KyrCrvParam.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTolerance.h"

class KyrCell;
class KyrVqEdge;

/// The geometry that the ordering of faces around an edge and its check share, private to the
/// generic-naming utilities (defined in KyrTopGenericNamingUtilities_FaceReordering.cpp).
namespace KyrTopGenericNamingFrames {
/// The angle between `a` and `b`, in [0, pi]; 0 when either is null.
double AngleOf(const KyrMathVector& a, const KyrMathVector& b);

/// The geometry of an edge at the middle of its limits: its point, its unit tangent in the
/// edge's own direction and the angular tolerance of its curve (radians).
struct EdgeFrame {
  /// The middle parameter on the edge's curve.
  KyrCrvParam param;
  KyrMathPoint point;
  KyrMathVector tangent;
  double angleTolerance = KyrTolerance::kDefaultAngleTolerance;
};

/// Fills `frame` for `edge`; false when the edge has no curve or a null tangent there.
bool FrameOf(KyrVqEdge* edge, EdgeFrame& frame);

/// The unit direction pointing from the edge into `face` at the frame's point, through the
/// edge's p-curve on the face at the parameter equivalent to the frame's: N x T when the edge's
/// side on the face is +1, T x N with side -1 (N, the surface normal). False when `face` is no
/// face the edge borders, the edge has no p-curve on it, or there is no normal there.
bool InFaceDirection(KyrVqEdge* edge, KyrCell* face, const EdgeFrame& frame,
                     KyrMathVector& direction);
}  // namespace KyrTopGenericNamingFrames
