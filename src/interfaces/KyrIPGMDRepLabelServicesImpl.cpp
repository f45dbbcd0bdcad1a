/*
 * Ties the label services interface to KyrIPGMTopOperator's meta class and forwards label image
 * requests to the handled operator.
 */
#include "KyrIPGMDRepLabelServicesImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMDRepLabelServicesImpl, KyrIPGMDRepLabelServices, KyrGMDRepLabelServices,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

long KyrIPGMDRepLabelServicesImpl::GetDRepLabelImages(const KyrDRepLabel* label,
                                                      KyrGMDRepLabelAssoc*& association) {
  KyrGMDRepLabelServices* op = Handled();
  // Without an operator the answer is 0 and association keeps the caller's pointer.
  return op ? op->GetDRepLabelImages(label, association) : 0;
}

int KyrIPGMDRepLabelServicesImpl::RunOperator() {
  if (!Handled()) return 0;
  KYR_NOT_YET_BUILT("KyrGMDRepLabelServices::RunOperator");
}
