#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCellHashTable;
class KyrSoftwareConfiguration;

/// Static services over the public topology interfaces that operators, journals and fast run
/// share. Only the expected cells for reporting are provided here.
class KyrVqTools {
 public:
  KyrVqTools() = delete;

  /// Appends to `cells` (emptied first when `append` is 0) the cells of `body` that an operator
  /// must report in its journal: the faces; the vertices and edges that bound fewer than two
  /// cells of the body (all edges in mode 2), unless the body holds only volumes without full
  /// contents (then faces only); every candidate in mode 1 (faces only for such a body); the
  /// imprinted edges in mode 3. Volumes are never reported. Candidates are taken from the last
  /// cell of the body to the first. A null body is reported to the null report.
  static void GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells, short append,
                                           short mode = 0);
  /// The same cells into `table`, made when null (sized for three halves of their count, the
  /// caller deletes it); each non-null cell is inserted.
  static void GetExpectedCellsForReporting(KyrBody* body, KyrCellHashTable*& table, short append,
                                           short mode = 0);
  /// GetExpectedCellsForReporting with the configuration `configuration` (null allowed), whose
  /// general level selects the older or newer edge rule.
  static void GetExpectedCellsForReporting_Helper(KyrBody* body, KyrListPtrKyrCell& cells,
                                                  short append, short mode,
                                                  KyrSoftwareConfiguration* configuration);
  /// The rules themselves (see GetExpectedCellsForReporting).
  static void GetExpectedCellsForReporting_Kernel(KyrBody* body, KyrListPtrKyrCell& cells,
                                                  short append, short mode,
                                                  KyrSoftwareConfiguration* configuration);
  /// Whether some volume of a lump of `body` has full contents. A body of this model answers
  /// through its own query; a body of no model raises the engine internal error 0x2000d.
  static bool BodyContainsFullInVol(KyrBody* body);
};
