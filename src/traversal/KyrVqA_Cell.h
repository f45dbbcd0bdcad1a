#pragma once

class KyrVqCell;
struct KyrVqA_Link;

/// The record of one cell of an orientation propagation; the partition keeps them in an array
/// indexed from 0, in which links name their cell by index.
struct KyrVqA_Cell {
  /// The model implementation of the cell.
  KyrVqCell* cell = nullptr;
  /// The first link of the cell; its links form a ring through nextOfCell. Null for a cell
  /// that uses no lower cell.
  KyrVqA_Link* firstLink = nullptr;
  /// 0 not yet queued, 1 queued; 2 or more excludes the cell from propagation (the partition
  /// gives 2 to the cells of the groups already made).
  int state = 0;
  /// 1 or -1, or 2 while not decided.
  short orientation = 2;
};
