#pragma once

// How the shell and wire operators (KyrTop*OnShellOrx, KyrTopSplitShellByWiresOrx,
// KyrTopSewSkinOrx) reach the public side of their model bodies and take the bodies they made
// out of their factory.

#include "KyrBody.h"
#include "KyrOrxContainer.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrVqBody.h"

namespace KyrShellWireBodies {

/// The public body of a model body (null for null).
inline KyrBody* Itf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

/// Takes `body` (null: nothing) out of the container that holds it, when one does.
inline void RemoveFromFactory(KyrVqBody* body) {
  if (KyrOrxContainer* container = body ? body->GetContainer() : nullptr) container->Remove(body);
}

/// Takes `body` (null: nothing) out of the container that holds it, when one does, with what
/// only it held: its wires and cells, and the upward-links context the operators computed in
/// it. A plain removal would leave those in the factory, out of everyone's reach; this is the
/// removal of the temporary bodies of a run and of the result of a failed run.
inline void RemoveWithDependencies(KyrVqBody* body) {
  if (KyrOrxContainer* container = body ? body->GetContainer() : nullptr)
    KyrOrxRemoveWithDependencies(container, body);
}

}  // namespace KyrShellWireBodies
