#pragma once

#include "KyrOrxPool.h"

/// One use of a lower cell by a cell of an orientation propagation (a face using an edge, an
/// edge using a vertex). The links of one cell form a ring through `nextOfCell`; the links on
/// one lower cell form a second ring through `nextOnLower`. Two links of different uses of the
/// same lower cell become partners once the propagation has matched them.
///
/// Made from the TEMP pool ("KyrVqA_Link", block of 100). The partition that makes the links
/// owns them and deletes them with its working tables.
struct KyrVqA_Link {
  /// A link of the cell at `cell` (index in the partition's cell array) using the lower cell of
  /// tag `tag` with relative orientation `relative` (1 or -1), in no ring and without partner.
  KyrVqA_Link(int cell, int tag, int relative)
      : cellIndex(cell), lowerTag(tag), orientation(relative) {}
  KYR_DECLARE_POOL();

  /// The next link of the same cell (ring).
  KyrVqA_Link* nextOfCell = nullptr;
  /// Index of the cell in the partition's cell array (from 0).
  int cellIndex;
  /// The next link on the same lower cell (ring).
  KyrVqA_Link* nextOnLower = nullptr;
  /// The lower cell's tag, the key of its record in the lower table.
  int lowerTag;
  /// The orientation with which the cell uses the lower cell: 1 or -1.
  int orientation;
  /// The link of the other cell across the lower cell once matched, else null.
  KyrVqA_Link* partner = nullptr;
};
