#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;

/// The entry points of the public hidden-seam query: each forwards to the decorator. A null
/// body or cell is reported to the null report.
class KyrTopHiddenSeamCellQuery {
 public:
  /// The decorator's expansion (forwarded also after a null report).
  static bool ExpandSelection(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& expanded,
                              KyrListPtrKyrCell& bordered);
  static bool IsActive(KyrGeoFactory* factory);
  static void SetActive(KyrGeoFactory* factory);
  /// The decorator's answer; a null body or cell is reported and answers true.
  static bool IsHiddenSeamCell(KyrBody* body, KyrCell* cell);
};
