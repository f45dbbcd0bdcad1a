#include "KyrGMTessformButtonContents.h"

#include "KyrFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrGMTessformButtonNavigatorInterface.h"

bool KyrButtonContains(KyrGMTessformButtonNavigatorInterface& button, KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold manifolds;
  button.GetAllCellManifolds(manifolds);
  return manifolds.Locate(manifold) > 0;
}

bool KyrButtonContains(KyrGMTessformButtonNavigatorInterface& button, KyrFace* face) {
  KyrListPtrKyrCell cells;
  button.GetCells(cells);
  return cells.Locate(face) > 0;
}
