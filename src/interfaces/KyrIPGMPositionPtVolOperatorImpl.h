#pragma once

#include "KyrIPGMPositionPtVolOperator.h"
#include "KyrOperatorItfImpl.h"
#include "KyrPositionPtVolOperator.h"

/// The interface object of KyrIPGMPositionPtVolOperator over a KyrPositionPtVolOperator: the
/// operations of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMPositionPtVolOperatorImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMPositionPtVolOperator, KyrPositionPtVolOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMPositionPtVolOperatorImpl, KyrIPGMPositionPtVolOperator,
                       KyrPositionPtVolOperator)

 public:
  void SetPoint(const KyrMathPoint& point) override;
  short GetPosition() override;
};
