#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrCell;

/// A record of the attribute propagation: the ancestors of one output cell in one input body,
/// each once, with the label mask it carries and a mark that the imprint manager writes during
/// its propagation (the engine reads the cells marked 256).
class KyrTopCellWithOrxAttribute {
 public:
  KyrTopCellWithOrxAttribute() = default;
  virtual ~KyrTopCellWithOrxAttribute();

  /// Adds `cell` with `label`: an existing cell gets the label or-ed into its mask, a new cell is
  /// appended with the label as its mask. Nothing for a null cell.
  void AddCell(KyrCell* cell, int label);
  /// The number of cells.
  int GetNbCells() const { return cells_.Size(); }
  /// The cell and mask at 1-based `position`; a position outside 1..GetNbCells() leaves both
  /// outputs unchanged and answers false.
  bool GetCell(int position, KyrCell*& cell, int& mask) const;
  /// Sets the mark of `cell` (the marks are first sized to the cell count, all 0); a cell not in
  /// the record is ignored.
  void SetMark(KyrCell* cell, int mark);
  /// The mark of the cell at 1-based `position`, 0 when no mark was set.
  int GetMark(int position) const;
  /// Appends to `cells` every cell whose mark equals `mark`.
  void GetCellsWithMark(int mark, KyrListPtrKyrCell& cells) const;

 private:
  KyrListPtrKyrCell cells_;
  KyrRawCollint marks_;
  KyrRawCollint labels_;
};
