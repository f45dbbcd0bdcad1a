#pragma once

#include "KyrIPGMTopFaceHealerOperator.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopFaceHealerOperator.h"

/// The interface object of KyrIPGMTopFaceHealerOperator over a KyrTopFaceHealerOperator: the
/// operations of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopFaceHealerOperatorImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopFaceHealerOperator, KyrTopFaceHealerOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopFaceHealerOperatorImpl, KyrIPGMTopFaceHealerOperator,
                       KyrTopFaceHealerOperator)
};
