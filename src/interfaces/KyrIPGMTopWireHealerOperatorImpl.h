#pragma once

#include "KyrIPGMTopWireHealerOperator.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopWireHealerOperator.h"

/// The interface object of KyrIPGMTopWireHealerOperator over a KyrTopWireHealerOperator: the
/// operations of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopWireHealerOperatorImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopWireHealerOperator, KyrTopWireHealerOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopWireHealerOperatorImpl, KyrIPGMTopWireHealerOperator,
                       KyrTopWireHealerOperator)

 public:
  void SetDetectDeadEnd(int on) override;
};
