#include "KyrCloneManager.h"
#include "KyrGMTessformUtilities.h"
#include "live/KyrCellManifold.h"

bool KyrGMTessformUtilities::HaveCommonElements(const KyrListPtrKyrCellManifold& first,
                                                const KyrListPtrKyrCellManifold& second) {
  for (KyrCellManifold* manifold : first)
    if (second.Locate(manifold) > 0) return true;
  return false;
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrCellManifold& first,
                                          const KyrListPtrKyrCellManifold& second) {
  if (first.Size() != second.Size()) return false;
  for (KyrCellManifold* manifold : first)
    if (second.Locate(manifold) == 0) return false;
  return true;
}

void KyrGMTessformUtilities::ComputeImage(KyrCloneManager& manager,
                                          const KyrListPtrKyrCellManifold& manifolds,
                                          KyrListPtrKyrCellManifold& images) {
  for (KyrCellManifold* manifold : manifolds) {
    KyrIOrxObject* image = manifold ? manager.ComputeImage(manifold) : nullptr;
    if (auto* imageManifold = dynamic_cast<KyrCellManifold*>(image)) images.Append(imageManifold);
  }
}
