#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// Hidden seam cells: an edge (or a vertex) across which two incident cells join smoothly,
/// recorded by the seam attribute (KyrOrxSeamAttribute) as pairs of incident cells. A pair is
/// valid in a body when both cells are still in their factory and both lie inside the body; a
/// cell is a hidden seam cell of a body when it carries the attribute with a valid pair.
class KyrTopHiddenSeamCellDecorator {
 public:
  /// The tolerance of smoothness across a seam, in radians.
  static constexpr double kSmoothAngle = 0.0087266463;

  /// False for a null factory; otherwise true unless the root shared data of the factory says
  /// the activation status (64) is not done.
  static bool IsActive(KyrGeoFactory* factory);
  /// Marks the activation status of the factory's root shared data as doing.
  static void SetActive(KyrGeoFactory* factory);
  /// Whether `cell` carries the seam attribute with a pair valid in `body`; false for nulls.
  static bool IsHiddenSeamCell(KyrBody* body, KyrCell* cell);
  /// Records (`cell1`, `cell2`) on `cell`'s seam attribute (made and put when missing) when the
  /// cell is smooth between them. False unless all four are given, the cell is smooth and the
  /// pair was added.
  static bool SetHiddenSeamCell(KyrCell* cell, KyrCell* cell1, KyrCell* cell2,
                                KyrSoftwareConfiguration* configuration);
  /// Empties `cells` and appends each cell of `body` that the vertex or edge `cell` bounds, once.
  /// False for nulls or a cell of dimension 2 or more.
  static bool GetIncidCells(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& cells);
  /// Empties both lists; when `cell` lies inside `body`, appends for each valid pair its first
  /// cell to `first` and its second to `second`.
  static void GetIncidCellsOfHiddenSeamCell(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& first,
                                            KyrListPtrKyrCell& second);
  /// Expands the edge or face `cell` of `body` across its hidden seams: `expanded` gets the cells
  /// reached (the cell first), `bordered` (appended) the boundary cells that are no crossed seam.
  /// False for nulls, a cell that is no edge or face, not inside the body, carrying the seam
  /// attribute itself, or a seam whose pairs do not hold the cell reached.
  static bool ExpandSelection(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& expanded,
                              KyrListPtrKyrCell& bordered);
  /// The hidden seam cells of `body` and the expansion of each cell.
  static void Dump(KyrBody* body, KyrOrxOutput& out);
};
