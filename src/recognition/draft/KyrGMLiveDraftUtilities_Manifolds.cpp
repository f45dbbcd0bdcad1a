// The draft manifolds among declarative manifolds.

#include "KyrDraftManifold.h"
#include "KyrGMLiveDraftUtilities.h"
#include "live/KyrDeclarativeManifold.h"

// Narrows declarative manifolds down to the draft manifolds, then gathers the cell manifolds these
// hold. Both methods empty their output list first and strip duplicates last, so earlier contents
// are lost.
void KyrGMLiveDraftUtilities::GetDraftManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                                KyrListPtrOf<KyrDraftManifold>& drafts) {
  drafts.RemoveAll();
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (KyrDraftManifold* draft = manifold ? manifold->GetAsDraftManifold() : nullptr)
      drafts.Append(draft);
  drafts.RemoveDuplicates();
}

void KyrGMLiveDraftUtilities::GetDraftCellManifolds(
    const KyrListPtrKyrDeclarativeManifold& manifolds, KyrListPtrKyrCellManifold& cellManifolds) {
  cellManifolds.RemoveAll();
  KyrListPtrOf<KyrDraftManifold> drafts;
  GetDraftManifolds(manifolds, drafts);
  // Two drafts may hold the same cell manifold, so the lists are joined first and duplicates
  // removed once at the end.
  for (KyrDraftManifold* draft : drafts) {
    KyrListPtrKyrCellManifold own;
    draft->GetCellManifolds(own);
    cellManifolds.Append(own);
  }
  cellManifolds.RemoveDuplicates();
}
