/*
 * Passes the run, cache and inactivation calls to the operator behind Handled(), or does nothing
 * when that is null.
 */
#include "KyrIPGMTopToolsCreateDomainsImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopToolsCreateDomainsImpl, KyrIPGMTopToolsCreateDomains,
                    KyrTopToolsCreateDomains,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

int KyrIPGMTopToolsCreateDomainsImpl::RunOperator() {
  KyrTopToolsCreateDomains* op = Handled();
  return op ? op->RunOperator() : 0;
}

void KyrIPGMTopToolsCreateDomainsImpl::RequireInverseCache() {
  if (KyrTopToolsCreateDomains* op = Handled()) op->RequireInverseCache();
}

void KyrIPGMTopToolsCreateDomainsImpl::ForceInactivate() {
  if (KyrTopToolsCreateDomains* op = Handled()) op->ForceInactivate();
}
