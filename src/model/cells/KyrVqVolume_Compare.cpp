#include <vector>

#include "KyrCompareTopoContextImp.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqDomain.h"
#include "KyrVqVolume.h"

namespace {
std::vector<KyrVqTopology*> ShellsOf(KyrVqTopology* volume) {
  KyrListPtrKyrDomain domains;
  volume->GetAllDomains(2, 3, domains);
  std::vector<KyrVqTopology*> found;
  for (int i = 1; i <= domains.Size(); ++i)
    found.push_back(KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]));
  return found;
}
}  // namespace

// Two volumes are the same when their shells match one to one, whatever their order; two
// volumes without shells are different (no difference kind is set).
KyrCompareTopologyOutcome KyrVqVolume::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                           KyrVqTopology* other) {
  KyrVqVolume* volume = other ? other->CastToVolume() : nullptr;
  if (!volume) return Outcome_Error;
  return context.CompareByMatching(ShellsOf(this), ShellsOf(volume), kCompareNotSet);
}
