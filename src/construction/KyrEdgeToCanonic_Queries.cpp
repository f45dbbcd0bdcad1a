// The queries of the edge-to-canonic operator that read the result's mathematical form: each
// forwards to the extension.

#include "KyrEdgeToCanonic.h"
#include "KyrEdgeToCanonicExt.h"

bool KyrEdgeToCanonic::IsLinear(KyrMathLine& line) const { return extension_->IsLinear(line); }

bool KyrEdgeToCanonic::IsLinear(KyrMathPoint& start, KyrMathPoint& end) const {
  return extension_->IsLinear(start, end);
}

bool KyrEdgeToCanonic::IsCircular(KyrMathCircle& circle) const {
  return extension_->IsCircular(circle);
}

bool KyrEdgeToCanonic::IsCircular(KyrMathPlane& plane, double& radius, double& startAngle,
                                  double& endAngle) const {
  return extension_->IsCircular(plane, radius, startAngle, endAngle);
}
