#include "KyrPersistentUtilities.h"

#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqCell.h"

void KyrPersistentUtilities::GetCommonEdges(KyrCell* face1, KyrCell* face2,
                                            KyrListPtrKyrCell& edges) {
  edges.RemoveAll();
  KyrVqCell* first = face1 ? KyrOrxTopologyImpl::GetImplementVqCell(face1) : nullptr;
  if (!first || !face2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCell common;
  first->GetCommonBorderCells(face2, 1, common, -1);
  for (KyrCell* edge : common)
    if (edge) edges.Append(edge);
}
