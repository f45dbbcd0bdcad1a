#pragma once

#include "KyrIPGMOperator.h"

class KyrCrvLimits;
class KyrCurve;
class KyrEdge;
class KyrMathCircle;
class KyrMathLine;
class KyrMathPlane;
class KyrMathPoint;

/// The interface of the recognition of the canonic curve of an edge (identifier
/// "IID_KyrIPGMEdgeToCanonic").
class KyrIPGMEdgeToCanonic : public KyrIPGMOperator {
 public:
  /// Sets the requested canonic type.
  virtual void SetRequestedType(unsigned int type) = 0;
  /// Sets the tolerance.
  virtual void SetTolerance(double tolerance) = 0;
  /// Sets the edge.
  virtual void SetEdge(KyrEdge* edge) = 0;
  /// The canonic curve found.
  virtual KyrCurve* GetResult() = 0;
  /// The canonic curve found and its limits.
  virtual KyrCurve* GetResult(KyrCrvLimits& limits) = 0;
  /// Whether the edge is linear.
  virtual bool IsLinear() = 0;
  /// Whether the edge is linear, and its line.
  virtual bool IsLinear(KyrMathLine& line) = 0;
  /// Whether the edge is linear, and its ends.
  virtual bool IsLinear(KyrMathPoint& start, KyrMathPoint& end) = 0;
  /// Whether the edge is circular.
  virtual bool IsCircular() = 0;
  /// Whether the edge is circular, and its circle.
  virtual bool IsCircular(KyrMathCircle& circle) = 0;
  /// Whether the edge is circular, and its plane, radius and angles.
  virtual bool IsCircular(KyrMathPlane& plane, double& radius, double& startAngle,
                          double& endAngle) = 0;
};
