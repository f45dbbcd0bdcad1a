#include "KyrIPGMTopGeometricalMappingImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopGeometricalMappingImpl, KyrIPGMTopGeometricalMapping,
                    KyrTopGeometricalMapping,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

unsigned int KyrIPGMTopGeometricalMappingImpl::GetStrategy() {
  KyrTopGeometricalMapping* op = Handled();
  return op ? op->GetStrategy() : 0;
}

unsigned int KyrIPGMTopGeometricalMappingImpl::GetOption() {
  KyrTopGeometricalMapping* op = Handled();
  return op ? op->GetOption() : 0;
}

unsigned int KyrIPGMTopGeometricalMappingImpl::GetFilter() {
  KyrTopGeometricalMapping* op = Handled();
  return op ? op->GetFilter() : 0;
}
