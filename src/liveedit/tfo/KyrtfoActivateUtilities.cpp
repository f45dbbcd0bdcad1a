/*
 * Resolves persistent bodies to bodies through the cell infrastructure and hands the pair to
 * `ActivateDomainsInAnotherBodyTool`; the persistent overload ends in the plain one.
 */
#include "KyrtfoActivateUtilities.h"

#include "KyrError.h"
#include "KyrOrxTopoVqMODEL_OperatorCleanUp.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

void KyrtfoActivateUtilities::TranfertActivate(KyrBody& source, KyrBody& target) {
  ActivateDomainsInAnotherBodyTool(&source, &target);
}

void KyrtfoActivateUtilities::TranfertActivate(KyrPersistentCellInfra& infra,
                                               KyrPersistentBody& source,
                                               KyrPersistentBody& target) {
  KyrBody* sourceBody = infra.GetBodyFromPersistentBody(&source);
  // Each lookup is checked before its result is dereferenced, and both precede the activation, so
  // a failed lookup leaves the target untouched.
  if (!sourceBody) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrBody* targetBody = infra.GetBodyFromPersistentBody(&target);
  if (!targetBody) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  TranfertActivate(*sourceBody, *targetBody);
}
