// Copies and moves of the volume through the clone and transformation managers: a volume has no
// geometry of its own, only the domains its subdivision volume holds.

#include <vector>

#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrIOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"
#include "KyrVqCopySteps.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"

namespace {

constexpr short kCopiedLocation = 3;

// The volume's domains, read before any of them changes.
std::vector<KyrVqDomain*> DomainsOf(const KyrVqVolume& volume) {
  std::vector<KyrVqDomain*> domains;
  if (const KyrVqLocatedDomains* located = volume.GetDomains())
    for (int i = 0; i < located->Size(); ++i) domains.push_back((*located)[i]);
  return domains;
}

KyrVqDomain* ImageDomain(KyrCloneManager& manager, KyrVqDomain* domain) {
  KyrVqTopology* image = KyrVqImageOf(manager, domain);
  return image ? image->CastToDomain() : nullptr;
}

}  // namespace

KyrIOrxObject* KyrVqVolume::Clone(KyrCloneManager& manager) {
  KyrVqTopology* made = KyrVqCopyCreate(*this, manager);
  KyrVqVolume* copy = made ? made->CastToVolume() : nullptr;
  if (!copy) return nullptr;
  KyrVqCopyRegister(copy);
  for (KyrVqDomain* domain : DomainsOf(*this)) {
    KyrVqDomain* image = domain ? ImageDomain(manager, domain) : nullptr;
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    copy->AddDomain(static_cast<KyrDomain*>(image->GetInterface()), kCopiedLocation);
  }
  return copy->GetInterface();
}

void KyrVqVolume::Move3D(KyrTransfoManager& manager) {
  for (KyrVqDomain* domain : DomainsOf(*this)) {
    KyrVqDomain* image = domain ? ImageDomain(manager, domain) : nullptr;
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (image == domain) continue;
    RemoveDomain(static_cast<KyrDomain*>(domain->GetInterface()), 0);
    AddDomain(static_cast<KyrDomain*>(image->GetInterface()), kCopiedLocation);
  }
}
