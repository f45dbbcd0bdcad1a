/*
 * Leaves construction to the generic service base; the three lists start empty.
 */
#include "KyrExtTopGrpCellsManager.h"

KyrExtTopGrpCellsManager::KyrExtTopGrpCellsManager(KyrGeoFactory* factory, const KyrTopData* data,
                                                   const char* identifier)
    : KyrExtTopGenericServiceManager(factory, data, identifier) {}
