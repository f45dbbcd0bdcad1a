#include "KyrIOrxPositionPtVolOperatorImpl.h"

#include "KyrIOrxTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIOrxPositionPtVolOperatorImpl, KyrIOrxPositionPtVolOperator,
                    KyrPositionPtVolOperator,
                    KyrIOrxTopOperatorImpl::KyrIOrxTopOperator_MetaClass())

short KyrIOrxPositionPtVolOperatorImpl::GetPosition() {
  KyrPositionPtVolOperator* op = Handled();
  return op ? op->GetPosition() : 0;
}
