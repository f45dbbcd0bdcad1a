// The debug dump of a body's topology and declarative representation, and the debug colours of
// cells and declarative manifolds.

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrtfoBodyUtil.h"
#include "live/KyrDeclarativeManifold.h"

namespace {

// A volume passes the colour on to its faces; any other cell takes it.
void Colour(KyrCell* cell, int red, int green, int blue) {
  if (!cell) return;
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (vq && vq->GetDimension() == 3) {
    KyrCellHashTable faces;
    KyrGMTopoUtilities::GetBoundaryCells(cell, faces);
    for (int i = 0; i < faces.Size(); ++i) Colour(faces.Get(i), red, green, blue);
    return;
  }
  if (KyrOrxObject* object = cell->GetImpl()) object->PutColor(red, green, blue);
}

}  // namespace

void KyrtfoBodyUtil::DumpTopoAndDRep(KyrBody* body, KyrSoftwareConfiguration*, KyrOrxOutput&) {
  if (!body) return;
  KYR_NOT_YET_BUILT("KyrtfoBodyUtil::DumpTopoAndDRep");
}

void KyrtfoBodyUtil::PutColorOnCellList(KyrListPtrKyrCell cells, int red, int green, int blue) {
  for (KyrCell* cell : cells) Colour(cell, red, green, blue);
}

void KyrtfoBodyUtil::PutColorOnDeclManifoldList(KyrListPtrKyrDeclarativeManifold manifolds,
                                                int red, int green, int blue) {
  for (KyrDeclarativeManifold* manifold : manifolds)
    PutColorOnDeclarativeManifold(manifold, red, green, blue);
}

void KyrtfoBodyUtil::PutColorOnDeclarativeManifold(KyrDeclarativeManifold* manifold, int red,
                                                   int green, int blue) {
  if (!manifold) return;
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(*manifold, cells);
  PutColorOnCellList(cells, red, green, blue);
}
