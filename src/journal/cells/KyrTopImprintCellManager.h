#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrTopOrxAttributeManager.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrOrxAttribute;
class KyrOrxOutput;

/// The imprint side of the attribute propagation: tests of the imprint attributes (older and
/// newer) on cells and the propagation of imprints onto an output cell from the records of its
/// ancestors.
class KyrTopImprintCellManager {
 public:
  /// Whether `cell` carries an attribute of the older imprint identifier (older or newer kind).
  static bool IsImprintCell(KyrCell* cell);
  /// The same, writing that attribute (or null) into `attribute` for a non-null cell.
  static bool IsImprintCell(KyrCell* cell, KyrOrxAttribute*& attribute);
  /// Appends the cells of `body` that the edge `cell` bounds, without duplicates; nothing for
  /// other cells.
  static void GetIncidCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& cells);
  /// A vertex: false; an edge: true without body, otherwise unless it bounds exactly one cell of
  /// the body; a face: `facesAllowed`; a volume: true; null: false.
  static bool IsCellAdmissibleToCarryOrxAttribute(KyrCell* cell, KyrBody* body,
                                                  unsigned char facesAllowed);
  /// True, with `flag` 1, when `cell` is a face (or an edge with `edgesAllowed`) and `labels`
  /// (the labels found on it) do not hold both 16 and 256.
  static bool CheckIfImprintCellSearchRequiredForBoderedCells(KyrCell* cell, KyrCell* bordered,
                                                              const KyrRawCollint& labels,
                                                              const KyrRawCollint& otherLabels,
                                                              unsigned char edgesAllowed,
                                                              int& flag);
  /// The cell's name with " <  Imprint Cell  > " and the attribute's dump, or
  /// " <  Not Imprint Cell > ".
  static void Dump(KyrOrxOutput& out, KyrCell* cell, KyrBody* body);
  /// Propagates the imprints of `records` onto `cell`; true when the cell received an attribute
  /// in the scan (see the algorithm); marking the records and the final SetImprint leave it.
  static bool PropagateOrxAttribute(KyrTopOrxAttributePropagateOption option, KyrCell* cell,
                                    KyrBody* body, KyrCellHashTable* cells,
                                    KyrListPtrKyrTopCellWithOrxAttribute& records,
                                    KyrTopHashTableOfCellWithOrxAttributesState* faces,
                                    KyrTopHashTableOfCellWithOrxAttributesState* edges,
                                    KyrTopHashTableOfCellWithOrxAttributesState* others);
};
