#pragma once

#include "KyrIOrxPositionPtVolOperator.h"
#include "KyrOperatorItfImpl.h"
#include "KyrPositionPtVolOperator.h"

/// The interface object of KyrIOrxPositionPtVolOperator over a KyrPositionPtVolOperator: the
/// operations of the first family's topological operator interface and its own, each forwarding to
/// the operator.
class KyrIOrxPositionPtVolOperatorImpl final
    : public KyrIOrxTopOperatorItfImpl<KyrIOrxPositionPtVolOperator, KyrPositionPtVolOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIOrxPositionPtVolOperatorImpl, KyrIOrxPositionPtVolOperator,
                       KyrPositionPtVolOperator)

 public:
  short GetPosition() override;
};
