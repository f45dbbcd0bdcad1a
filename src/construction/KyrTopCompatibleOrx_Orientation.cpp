// The orientation stabilisation of the compatible results: every result shell and wire keeps
// the orientation of the input domain it comes from.

#include <cstdlib>
#include <unordered_set>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrExtTopMultiResult.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

bool IsShellOrWire(KyrVqDomain* domain) {
  return dynamic_cast<KyrVqShell*>(domain) || dynamic_cast<KyrVqWire*>(domain);
}

}  // namespace

void KyrTopCompatibleOrx::StabilizeOrientations() {
  // The shell and wire domains of every result.
  std::unordered_set<KyrVqDomain*> resultDomains;
  // The table is read without marking its results taken: the caller takes them.
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  if (KyrExtTopMultiResult* extension = GetMultiExtension())
    extension->GetAllResults(bodies, journals, count);
  for (int r = 0; r < count; ++r) {
    KyrVqBody* vq = bodies[r] ? KyrOrxTopologyImpl::GetImplementVqBody(bodies[r]) : nullptr;
    if (!vq) continue;
    for (int d = 1; d <= vq->GetNbDomains(); ++d) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(vq->GetDomain(d));
      if (domain && IsShellOrWire(domain)) resultDomains.insert(domain);
    }
  }
  std::free(bodies);
  std::free(journals);
  for (int i = 1; _InputBodies && i <= _InputBodies->Size(); ++i) {
    KyrBody* input = (*_InputBodies)[i];
    KyrVqBody* vq = input ? KyrOrxTopologyImpl::GetImplementVqBody(input) : nullptr;
    if (!vq) {
      KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
      continue;
    }
    for (int d = 1; d <= vq->GetNbDomains(); ++d) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(vq->GetDomain(d));
      if (!domain || !IsShellOrWire(domain)) continue;
      // A domain that went through unchanged keeps its orientation.
      if (resultDomains.count(domain)) continue;
      KYR_NOT_YET_BUILT(
          "KyrTopCompatibleOrx::StabilizeOrientations (the signs of a modified domain)");
    }
  }
}
