// The body's own context: the cursor of the walks of its upward circle, and the making of the
// body active for itself.

#include "KyrVqBody.h"

KyrVqTopology* KyrVqBody::_NextToInactivate = nullptr;

void KyrVqBody::EnsureInverseCache(const char* caller, KyrVqTopology* topology) {
  if (GetUpwardLinksBody() != this) KyrVqTopology::EnsureInverseCache(this, caller, 1, topology);
}
