#pragma once

#include "KyrOperatorItfImpl.h"

/// The interface object of KyrIOrxTopOperator over a topological operator: every operation
/// forwards to the operator (see KyrOperatorItfImpl.h). Releasing the last reference of an
/// object made with destruction behaviour 1 deletes the operator.
class KyrIOrxTopOperatorImpl final
    : public KyrIOrxTopOperatorItfImpl<KyrIOrxTopOperator, KyrTopOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIOrxTopOperatorImpl, KyrIOrxTopOperator, KyrTopOperator)
};
