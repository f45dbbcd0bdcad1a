#include "KyrIPGMDRepLabelServicesImpl.h"

#include "KyrGMDRepLabelServicesImpl.h"
#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMDRepLabelServicesImpl, KyrIPGMDRepLabelServices, KyrGMDRepLabelServices,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

long KyrIPGMDRepLabelServicesImpl::GetDRepLabelImages(const KyrDRepLabel* label,
                                                      KyrGMDRepLabelAssoc*& association) {
  KyrGMDRepLabelServices* op = Handled();
  return op ? op->GetDRepLabelImages(label, association) : 0;
}

/// The operator's work, which its extension does, without the run driver's sequences.
int KyrIPGMDRepLabelServicesImpl::RunOperator() {
  KyrGMDRepLabelServices* op = Handled();
  return op ? op->GetImpl()->RunOperator() : 0;
}
