#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrTopOrxAttributeManager.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrEdgeCurve;
class KyrOrxOutput;
class KyrOrxSeamAttribute;
class KyrTopData;

/// The hidden-seam side of the attribute propagation: tests of the seam attribute on cells and
/// the propagation of hidden seams onto an output cell from the records of its ancestors.
class KyrTopHiddenSeamCellManager {
 public:
  /// Whether `cell` is a vertex or an edge carrying the seam attribute.
  static bool IsHiddenSeamCell(KyrCell* cell);
  /// Writes into `attribute` the seam attribute of a vertex or edge, else null.
  static bool IsHiddenSeamCell(KyrCell* cell, KyrOrxSeamAttribute*& attribute);
  /// Whether `cell` is a vertex or edge whose seam attribute has a pair whose cells both exist
  /// and are both in `cells`.
  static bool IsHiddenSeamCell(KyrCell* cell, KyrCellHashTable* cells);
  /// The same, writing the attribute when such a pair exists (the output is left otherwise).
  static bool IsHiddenSeamCell(KyrCell* cell, KyrCellHashTable* cells,
                               KyrOrxSeamAttribute*& attribute);
  /// Whether `cell` is a vertex or an edge.
  static bool IsCellAdmissibleToCarryOrxAttribute(KyrCell* cell, KyrBody* body,
                                                  unsigned char flag);
  /// With both cells given and `cell` an edge or a face: `flag` 0 and true; otherwise false.
  static bool CheckIfHiddenSeamSearchRequiredForBoderedCells(KyrCell* cell, KyrCell* bordered,
                                                             const KyrRawCollint& labels,
                                                             const KyrRawCollint& otherLabels,
                                                             int& flag);
  /// Empties both lists and appends the pairs of `cell`'s seam attribute whose cells both exist.
  static void GetIncidCellsOfHiddenSeamCell(KyrCell* cell, KyrListPtrKyrCell& first,
                                            KyrListPtrKyrCell& second);
  /// The cell's name followed by " < Hidden Cell > " and the attribute's dump when it is a
  /// hidden seam of `body`, otherwise by " <  Not Hidden Cell >".
  static void Dump(KyrOrxOutput& out, KyrCell* cell, KyrBody* body);
  /// Appends the curves of `edgeCurve`, each nested edge curve replaced by its own curves.
  static void GetAllCurvesFromEdgeCurve(KyrEdgeCurve* edgeCurve, KyrListPtrKyrCurve& curves);
  /// Groups `cells` by smooth junction across `cell`: the first remaining cell opens a group and
  /// takes every later remaining cell that joins it smoothly.
  static void GroupCellsBySharpness(KyrTopData* data, KyrCell* cell, const KyrListPtrKyrCell& cells,
                                    KyrListPtrKyrCell& groups, KyrRawCollint& sizes);
  /// Groups `cells` by support; with `check`, cells on one support join only when `cell` does
  /// not split it (single curve or point) or they join smoothly.
  static void GroupCellsBySupports(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& groups,
                                   KyrRawCollint& sizes, unsigned char check, KyrTopData* data,
                                   KyrCell* cell);
  /// Whether `cell` borders its supports between `cell1` and `cell2` (see the definition).
  static bool IsCellBorder(KyrCell* cell, KyrCell* cell1, KyrCell* cell2);
  /// True unless `cell1` and `cell2` join smoothly across `cell`; false after a null report for
  /// a null argument.
  static bool IsCellSharp(KyrCell* cell, KyrCell* cell1, KyrCell* cell2, KyrTopData* data);
  /// Records hidden seams on the output cell `cell` from `records` (label 1).
  static bool PropagateOrxAttribute(KyrTopOrxAttributePropagateOption option, KyrCell* cell,
                                    KyrBody* body, KyrCellHashTable* cells,
                                    KyrListPtrKyrTopCellWithOrxAttribute& records,
                                    KyrTopHashTableOfCellWithOrxAttributesState* faces,
                                    KyrTopHashTableOfCellWithOrxAttributesState* edges,
                                    KyrTopHashTableOfCellWithOrxAttributesState* others);
};
