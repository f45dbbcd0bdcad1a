#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;

/// The public hidden-seam query. The topology library registers its entry points at load
/// ("KyrTopologicalObjects", "KyrTopHiddenSeamCellQuery_ExpandSelection" and
/// "KyrTopHiddenSeamCellQuery_IsHiddenSeamCell"); without them the query expands nothing and
/// knows no hidden seam.
class KyrPGMTopHiddenSeamCellQuery {
 public:
  /// The function types of the registered entry points.
  using ExpandSelectionFunction = bool (*)(KyrBody*, KyrCell*, KyrListPtrKyrCell&,
                                           KyrListPtrKyrCell&);
  using IsHiddenSeamCellFunction = bool (*)(KyrBody*, KyrCell*);

  /// The cells reached from `cell` of `body` across its hidden seams (`cell` first) and the
  /// cells bordering them; false when the cell cannot be expanded or nothing is registered.
  static bool ExpandSelection(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& expanded,
                              KyrListPtrKyrCell& bordered);
  /// Whether `cell` is a hidden seam cell of `body`; false when nothing is registered.
  static bool IsHiddenSeamCell(KyrBody* body, KyrCell* cell);
};
