#include "KyrRawCollKyrLONG32.h"
#include "KyrTopGN_CommonEdges.h"

// The older algorithm without option or border filters, as the body's own query runs it; the
// orientations and chain sizes are dropped. A failed query leaves no edge behind.
long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges) {
  KyrRawCollKyrLONG32 orientations;
  KyrRawCollKyrLONG32 sizes;
  const long status = KyrTopGN_CommonEdges(body, first, second, edges, orientations, sizes,
                                           KyrOrxVersionCommonEdges_Old, 0, nullptr);
  if (status != 0) edges.RemoveAll();
  return status;
}
