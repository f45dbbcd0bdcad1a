/*
 * Hands a point and the request for its position to the handled operator, and does nothing when
 * there is none.
 */
#include "KyrIPGMPositionPtVolOperatorImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMPositionPtVolOperatorImpl, KyrIPGMPositionPtVolOperator,
                    KyrPositionPtVolOperator,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMPositionPtVolOperatorImpl::SetPoint(const KyrMathPoint& point) {
  if (KyrPositionPtVolOperator* op = Handled()) op->SetPoint(point);
}

short KyrIPGMPositionPtVolOperatorImpl::GetPosition() {
  KyrPositionPtVolOperator* op = Handled();
  // A missing operator gives 0, the same as an operator's own 0.
  return op ? op->GetPosition() : 0;
}
