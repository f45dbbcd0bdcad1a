#pragma once

#include "KyrEdgeToCanonic.h"
#include "KyrIPGMEdgeToCanonic.h"
#include "KyrOperatorItfImpl.h"

/// The interface object of KyrIPGMEdgeToCanonic: the operations of the operator interface and its
/// own, each forwarding to the operator.
class KyrIPGMEdgeToCanonicImpl final
    : public KyrIPGMOperatorItfImpl<KyrIPGMEdgeToCanonic, KyrEdgeToCanonic> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMEdgeToCanonicImpl, KyrIPGMEdgeToCanonic, KyrEdgeToCanonic)

 public:
  void SetRequestedType(unsigned int type) override;
  void SetTolerance(double tolerance) override;
  void SetEdge(KyrEdge* edge) override;
  KyrCurve* GetResult() override;
  KyrCurve* GetResult(KyrCrvLimits& limits) override;
  bool IsLinear() override;
  bool IsLinear(KyrMathLine& line) override;
  bool IsLinear(KyrMathPoint& start, KyrMathPoint& end) override;
  bool IsCircular() override;
  bool IsCircular(KyrMathCircle& circle) override;
  bool IsCircular(KyrMathPlane& plane, double& radius, double& startAngle,
                  double& endAngle) override;
};
