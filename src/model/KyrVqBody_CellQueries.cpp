// The cell queries of a body: grouping, neighbours and edge selection, through their recorded
// or direct layers.

#include "KyrNotYetBuilt.h"
#include "KyrVqBody.h"

KyrListPtrKyrCell KyrVqBody::GroupCells(const KyrListPtrKyrCell*, KyrRawCollKyrLONG32&) {
  KYR_NOT_YET_BUILT("KyrVqBody::GroupCells");
}

void KyrVqBody::GroupCells(const KyrListPtrKyrCell*, KyrListPtrKyrConnectedCellsIterator&) {
  KYR_NOT_YET_BUILT("KyrVqBody::GroupCells");
}

void KyrVqBody::NewCellNeighbours_Helper(const KyrListPtrKyrCell*, const KyrRawCollKyrLONG32*,
                                         KyrRawCollKyrLONG32&, unsigned char&, short,
                                         KyrListPtrKyrCell&, KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrVqBody::NewCellNeighbours_Helper");
}

KyrListPtrKyrCell KyrVqBody::SelectEdgesFromFaces(const KyrListPtrKyrFace*) {
  KYR_NOT_YET_BUILT("KyrVqBody::SelectEdgesFromFaces");
}
