/*
 * Records, reads and removes dependencies by finding the attribute on the context manifold and
 * passing the work to it. SetDependency alone creates a missing attribute; reading and removing
 * leave a manifold without one as it is. An attribute whose list becomes empty stays in place, and
 * the next SetDependency uses it again.
 */
#include "KyrtfoContextualManifoldDependencyServices.h"

#include "KyrError.h"
#include "KyrtfoContextualManifoldDependencies.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

void KyrtfoContextualManifoldDependencyServices::SetDependency(KyrCellManifold* context,
                                                               KyrContextualManifold* dependent) {
  if (!context || !dependent) return;
  KyrtfoContextualManifoldDependencies* dependencies =
      KyrtfoContextualManifoldDependencies::FindOn(context);
  if (!dependencies) {
    dependencies = new KyrtfoContextualManifoldDependencies(context);
    // The cell manifold holds the attribute now; the maker's reference goes.
    dependencies->Release();
    // The search proves that the attribute really was attached. After the Release above, the
    // pointer is compared but not used until this test has passed, since an unattached attribute
    // may be gone.
    if (KyrtfoContextualManifoldDependencies::FindOn(context) != dependencies)
      KYR_THROW(
          KyrtfoCreateInvalidInternalDataError("KyrtfoContextualManifoldDependencyServices", 30));
  }
  dependencies->Insert(dependent);
}

void KyrtfoContextualManifoldDependencyServices::GetDependencies(
    KyrCellManifold* context, KyrListPtrKyrContextualManifold& dependents) {
  if (KyrtfoContextualManifoldDependencies* dependencies =
          KyrtfoContextualManifoldDependencies::FindOn(context))
    dependencies->GetDependencies(dependents);
}

void KyrtfoContextualManifoldDependencyServices::RemoveDependency(
    KyrCellManifold* context, KyrContextualManifold* dependent) {
  if (KyrtfoContextualManifoldDependencies* dependencies =
          KyrtfoContextualManifoldDependencies::FindOn(context))
    dependencies->RemoveDependency(dependent);
}

void KyrtfoContextualManifoldDependencyServices::RemoveDependencies(
    const KyrListPtrKyrCellManifold& contexts, KyrContextualManifold* dependent) {
  // Null entries are skipped, and the context list itself is not changed.
  for (int i = 1; i <= contexts.Size(); ++i)
    if (contexts[i]) RemoveDependency(contexts[i], dependent);
}
