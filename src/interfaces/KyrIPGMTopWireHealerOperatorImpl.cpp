/*
 * Passes the dead-end setting, an unconverted int, to the operator behind Handled(), and drops it
 * when there is none.
 */
#include "KyrIPGMTopWireHealerOperatorImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopWireHealerOperatorImpl, KyrIPGMTopWireHealerOperator,
                    KyrTopWireHealerOperator,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMTopWireHealerOperatorImpl::SetDetectDeadEnd(int on) {
  if (KyrTopWireHealerOperator* op = Handled()) op->SetDetectDeadEnd(on);
}
