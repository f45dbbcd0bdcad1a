// Query walks through faces and volumes: a face hands the query to its surface (as a dependency)
// and to its domains, a volume to its domains, each from the last domain to the first.

#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrOrxQueryManager.h"
#include "KyrSurface.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"

namespace {

// Hands the query to every domain of `domains` that the manager accepts from `from`, from the
// last domain to the first, with `from` as origin.
void PropagateToDomains(const KyrVqLocatedDomains* domains, KyrIOrxObject* from,
                        KyrOrxQueryManager* manager) {
  for (int i = domains->Size() - 1; i >= 0; --i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrIOrxObject* itf = domain ? domain->GetInterface() : nullptr;
    if (itf && manager->AcceptPropagation(from, itf)) domain->PropagateQuery(from, manager);
  }
}

}  // namespace

void KyrVqFace::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  const KyrVqLocatedDomains* domains = GetDomains();
  if (!manager || !domains) return;
  KyrIOrxObject* self = GetInterface();
  if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulDependencies) {
    if (KyrSurface* surface = GetSurface()) manager->AddDependency(self, surface->GetInterface(), 2, 0);
  } else if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulLimits &&
             manager->HasBoxesFlag()) {
    KyrMathBox box;
    _GetBoundingBox(box);
  }
  PropagateToDomains(domains, self, manager);
}

void KyrVqVolume::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  const KyrVqLocatedDomains* domains = GetDomains();
  if (!manager || !domains) return;
  PropagateToDomains(domains, GetInterface(), manager);
}
