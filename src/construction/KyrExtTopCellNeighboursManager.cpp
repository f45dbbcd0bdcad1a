/*
 * Stores a cell-neighbours request: both constructors pass the factory, data and identifier to the
 * generic service base, and the second also fills the extension's own lists of cells and
 * orientations, which are otherwise empty with version 0.
 */
#include "KyrExtTopCellNeighboursManager.h"

KyrExtTopCellNeighboursManager::KyrExtTopCellNeighboursManager(KyrGeoFactory* factory,
                                                               const KyrTopData* data,
                                                               const char* identifier)
    : KyrExtTopGenericServiceManager(factory, data, identifier) {}

KyrExtTopCellNeighboursManager::KyrExtTopCellNeighboursManager(
    KyrGeoFactory* factory, const KyrTopData* data, const char* identifier,
    const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations, short version)
    : KyrExtTopGenericServiceManager(factory, data, identifier),
      versionGN_(version),
      inputCells_(cells),
      inputOrientations_(orientations) {}
