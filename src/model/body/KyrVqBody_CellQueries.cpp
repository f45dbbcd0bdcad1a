// The cell queries of a body: grouping, neighbours and edge selection, through their recorded
// or direct layers. While the generic-naming services are recorded, each helper asks its
// question through the service manager; otherwise it calls its kernel directly.

#include "KyrConnectedCellsIterator.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrTopGenericServiceQuestion.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrBody.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"

// Answers a body's questions about its cells: how they group, which neighbours they have, and
// which edges a list of faces selects. The by-value queries start from an empty result and go
// through a helper with zero flags and no configuration. A helper has two routes, and both fill
// the caller's output references: the kernel computes directly, while the recorded route gives
// KyrTopAskRecordedQuestion one callback that builds a service manager from the inputs and one
// that reads the results out of it. The grouping into iterators takes neither route and goes
// straight to KyrVqConnectedCells.
KyrListPtrKyrCell KyrVqBody::GroupCells(const KyrListPtrKyrCell* cells,
                                        KyrRawCollKyrLONG32& sizes) {
  KyrListPtrKyrCell grouped;
  GroupCells_Helper(cells, sizes, grouped, 0, 0, nullptr);
  return grouped;
}

void KyrVqBody::GroupCells(const KyrListPtrKyrCell* cells,
                           KyrListPtrKyrConnectedCellsIterator& groups) {
  // Emptied before the input is tested, so a null or empty `cells` gives no groups instead of
  // those of an earlier call.
  groups.RemoveAll();
  if (cells && cells->Size() > 0)
    KyrVqConnectedCells::GroupCells(*cells, static_cast<KyrBody*>(GetInterface()), groups,
                                    nullptr, 1, nullptr);
}

// `grouped` is a flat list cut up by `sizes`: sizes of 2 and 3 mean that cells 1 to 2 form the
// first group and cells 3 to 5 the second.
void KyrVqBody::GroupCells_Helper(const KyrListPtrKyrCell* cells, KyrRawCollKyrLONG32& sizes,
                                  KyrListPtrKyrCell& grouped, unsigned char checkShared,
                                  unsigned char imprint, KyrSoftwareConfiguration* configuration) {
  // A null list takes the kernel route even while recording, because the creation callback below
  // dereferences `cells`.
  if (!KyrTopGenericServiceManager::IsRecordModeON() || !cells) {
    GroupCells_Kernel(cells, sizes, grouped, checkShared, imprint, configuration);
    return;
  }
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  // Both callbacks capture the arguments and outputs by reference, so they must have run by the
  // time this helper returns.
  KyrTopAskRecordedQuestion(
      body, configuration,
      [&](KyrGeoFactory* factory, const KyrTopData* data) {
        return KyrTopGenericServiceManager::Create_GrpCellsManager(factory, data, body, *cells,
                                                                   checkShared, imprint);
      },
      [&](KyrTopGenericServiceManager& manager) { manager.GetResult_GrpCells(grouped, sizes); });
}

void KyrVqBody::NewCellNeighbours_Helper(const KyrListPtrKyrCell* cells,
                                         const KyrRawCollKyrLONG32* orientations,
                                         KyrRawCollKyrLONG32& runSizes, unsigned char& ambiguous,
                                         short mode, KyrListPtrKyrCell& neighbours,
                                         KyrSoftwareConfiguration* configuration) {
  // Only `cells` decides the route; `orientations` stays a pointer on both, so a null one is
  // passed on untested.
  if (!KyrTopGenericServiceManager::IsRecordModeON() || !cells) {
    NewCellNeighbours_Kernel(cells, orientations, runSizes, ambiguous, mode, neighbours,
                             configuration);
    return;
  }
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  KyrTopAskRecordedQuestion(
      body, configuration,
      [&](KyrGeoFactory* factory, const KyrTopData* data) {
        return KyrTopGenericServiceManager::Create_CellNeighboursManager(
            factory, data, body, *cells, orientations, mode);
      },
      [&](KyrTopGenericServiceManager& manager) {
        manager.GetResult_CellNeighbours(neighbours, runSizes, ambiguous);
      });
}

KyrListPtrKyrCell KyrVqBody::SelectEdgesFromFaces(const KyrListPtrKyrFace* faces) {
  KyrListPtrKyrCell edges;
  SelectEdgesFromFaces_Helper(faces, edges, 0, 0, nullptr);
  return edges;
}

void KyrVqBody::SelectEdgesFromFaces_Helper(const KyrListPtrKyrFace* faces,
                                            KyrListPtrKyrCell& edges, unsigned char mergeA,
                                            unsigned char mergeB,
                                            KyrSoftwareConfiguration* configuration) {
  if (!KyrTopGenericServiceManager::IsRecordModeON() || !faces) {
    SelectEdgesFromFaces_Kernel(faces, edges, mergeA, mergeB, configuration);
    return;
  }
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  // The configuration goes to the asking function and not to the manager, which receives just the
  // faces and the two merge flags.
  KyrTopAskRecordedQuestion(
      body, configuration,
      [&](KyrGeoFactory* factory, const KyrTopData* data) {
        return KyrTopGenericServiceManager::Create_SelectEdgesFromFacesManager(
            factory, data, body, *faces, mergeA, mergeB);
      },
      [&](KyrTopGenericServiceManager& manager) { manager.GetResult_SelectEdgesFromFaces(edges); });
}
