#pragma once

#include "KyrExtTopGenericServiceManager.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"

/// The extension of the cell-grouping service: the cells to group, the grouped cells and the
/// sizes of the groups.
class KyrExtTopGrpCellsManager : public KyrExtTopGenericServiceManager {
 public:
  /// An extension with empty lists.
  KyrExtTopGrpCellsManager(KyrGeoFactory* factory, const KyrTopData* data,
                           const char* identifier);

  KyrListPtrKyrCell& GetInputCells() { return inputCells_; }
  KyrListPtrKyrCell& GetGroupedCells() { return groupedCells_; }
  KyrRawCollint& GetGroupSizes() { return groupSizes_; }

 private:
  KyrListPtrKyrCell inputCells_;
  KyrListPtrKyrCell groupedCells_;
  KyrRawCollint groupSizes_;
};
