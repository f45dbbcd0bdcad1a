// The cell queries of a body: grouping, neighbours and edge selection, through their recorded
// or direct layers. No generic-naming service records these questions yet, so each layer calls
// its kernel directly.

#include "KyrConnectedCellsIterator.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"

KyrListPtrKyrCell KyrVqBody::GroupCells(const KyrListPtrKyrCell* cells,
                                        KyrRawCollKyrLONG32& sizes) {
  KyrListPtrKyrCell grouped;
  // `sizes` is not emptied here or in the helper: what the caller left in it reaches the kernel.
  // Both flags are 0 and no configuration is given.
  GroupCells_Helper(cells, sizes, grouped, 0, 0, nullptr);
  return grouped;
}

void KyrVqBody::GroupCells(const KyrListPtrKyrCell* cells,
                           KyrListPtrKyrConnectedCellsIterator& groups) {
  // Emptied before the test below, so null or empty `cells` leave an empty result and not the
  // groups of an earlier call.
  groups.RemoveAll();
  // The pointer is tested before it is dereferenced, since the call takes the list itself. The
  // cast to `KyrBody*` is unchecked and relies on the interface being the `KyrBody` tie bound at
  // construction. This overload does not go through `GroupCells_Helper`.
  if (cells && cells->Size() > 0)
    KyrVqConnectedCells::GroupCells(*cells, static_cast<KyrBody*>(GetInterface()), groups,
                                    nullptr, 1, nullptr);
}

void KyrVqBody::GroupCells_Helper(const KyrListPtrKyrCell* cells, KyrRawCollKyrLONG32& sizes,
                                  KyrListPtrKyrCell& grouped, unsigned char checkShared,
                                  unsigned char imprint, KyrSoftwareConfiguration* configuration) {
  GroupCells_Kernel(cells, sizes, grouped, checkShared, imprint, configuration);
}

void KyrVqBody::NewCellNeighbours_Helper(const KyrListPtrKyrCell* cells,
                                         const KyrRawCollKyrLONG32* orientations,
                                         KyrRawCollKyrLONG32& runSizes, unsigned char& ambiguous,
                                         short mode, KyrListPtrKyrCell& neighbours,
                                         KyrSoftwareConfiguration* configuration) {
  // `runSizes`, `ambiguous` and `neighbours` are passed by reference without being reset, so a
  // caller that reuses them hands their old contents to the kernel.
  NewCellNeighbours_Kernel(cells, orientations, runSizes, ambiguous, mode, neighbours,
                           configuration);
}

KyrListPtrKyrCell KyrVqBody::SelectEdgesFromFaces(const KyrListPtrKyrFace* faces) {
  KyrListPtrKyrCell edges;
  // `edges` starts empty on each call and is returned by value. `faces` is passed on untested, so
  // a null pointer reaches the kernel as it is.
  SelectEdgesFromFaces_Helper(faces, edges, 0, 0, nullptr);
  return edges;
}

void KyrVqBody::SelectEdgesFromFaces_Helper(const KyrListPtrKyrFace* faces,
                                            KyrListPtrKyrCell& edges, unsigned char mergeA,
                                            unsigned char mergeB,
                                            KyrSoftwareConfiguration* configuration) {
  SelectEdgesFromFaces_Kernel(faces, edges, mergeA, mergeB, configuration);
}
