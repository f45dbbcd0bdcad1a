/*
 * Answers whether a body has infinite geometry and reorders its shells in place. Both services
 * first go from the public body to its model implementation and treat a missing one as a plain
 * negative or failed answer.
 */
#include "KyrTopBodyTools.h"

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

bool KyrTopBodyTools::GetInfinite(KyrBody* body) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return impl && impl->HasInfiniteGeometry();
}

long KyrTopBodyTools::ReorderAllShellsOfBody(KyrBody* body, unsigned char undo) {
  if (!body) return KYR_E_FAIL;
  KyrVqBody* impl =
      KyrOrxTopologyImpl::IsOrxExact(body) ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) {
    KyrOrxOutput::GetOut() << "Warning in : KyrTopBodyTools::ReorderAllShellsOfBody Method "
                              "Failed : Non Exact Topology."
                           << KyrOrxEndl;
    return KYR_E_FAIL;
  }
  bool failed = false;
  const KyrVqLocatedDomains* domains = impl->GetDomains();
  const int nbDomains = domains && domains->Size() > 0 ? domains->Size() : 0;
  for (int i = 0; i < nbDomains; ++i) {
    KyrVqDomain* domain = (*domains)[i];
    // Domains other than surfaces in space are passed over without counting as failures.
    if (!domain || domain->GetDimension() != 2 || domain->GetHighDimension() != 3) continue;
    if (!domain->GetInterface() || !domain->CastToShell()) {
      // The failure is only remembered here, so the shells after this one are still handled before
      // the answer is given.
      failed = true;
      continue;
    }
    domain->CastToShell()->DoUnDoReOrder(undo);
  }
  return failed ? KYR_E_FAIL : KYR_S_OK;
}
