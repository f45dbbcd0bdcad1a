#pragma once

#include "KyrIOrxContainer.h"
#include "KyrIOrxObject.h"
#include "KyrOrxContainer.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

// Private helper of the two point domains (KyrVqVertexInFace, KyrVqVertexInVolume).

/// Unlinks `vertex` from `domain` (plain link). With `removeFromFactory` 1, a vertex that only
/// the domain uses and that has a public interface and a factory then leaves its factory; an
/// extra reference keeps it alive until the factory has removed it.
inline void KyrVqVertexInUnlinkVertex(KyrVqDomain* domain, KyrVqCell* vertex,
                                      unsigned char removeFromFactory) {
  KyrIOrxObject* itf = vertex->GetInterface();
  KyrOrxContainer* container = vertex->GetContainer();
  const bool leaves = removeFromFactory == 1 && vertex->GetUseCount() == 1 && itf && container &&
                      vertex->GetFactory();
  if (leaves) {
    itf->AddRef();
    vertex->ClearStateBits(KyrOrxObject::kReleaseGuard);
  }
  vertex->RemovedFrom(domain, KyrVqLinkType::Plain(), KyrIOrxContainer::kKeepDependancies);
  if (leaves) {
    container->Remove(vertex);
    itf->Release();
  }
}
