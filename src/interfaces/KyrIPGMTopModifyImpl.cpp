#include "KyrIPGMTopModifyImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopModifyImpl, KyrIPGMTopModify, KyrTopModify,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMTopModifyImpl::AddExternalTopology(KyrTopology* topology) {
  if (KyrTopModify* op = Handled()) op->AddExternalTopology(topology);
}

void KyrIPGMTopModifyImpl::AddExternalBody(KyrBody* body) {
  if (KyrTopModify* op = Handled()) op->AddExternalBody(body);
}

KyrCell* KyrIPGMTopModifyImpl::GetInsideCell(KyrCell* cell) {
  KyrTopModify* op = Handled();
  return op ? op->GetInsideCell(cell) : nullptr;
}
