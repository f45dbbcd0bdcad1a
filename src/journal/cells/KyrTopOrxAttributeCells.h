#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrOrxAttribute;
class KyrOrxAttrId;
class KyrOrxOutput;

/// Small queries on cells shared by the attribute propagation and the hidden-seam and imprint
/// managers. Private to the journal folder.
namespace KyrTopOrxAttributeCells {
/// The dimension of a cell of this model (0 to 3), -1 for null.
int Dim(KyrCell* cell);
/// Whether the object is still in a factory.
bool InFactory(KyrCell* cell);
/// Whether `cell` lies inside `body` (false for nulls).
bool IsInside(KyrCell* cell, KyrBody* body);
/// Appends to `cells` the cells of `body` that `cell` bounds (its bounded-cells iterator), each
/// once. Errors of the platform raised while iterating are traced with `trace` (when given) and
/// discarded; a not-yet-built error passes.
void BoundedCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& cells,
                  const char* trace = nullptr);
/// Appends to `cells` the cells of dimension one lower of `cell` (GetAllCells).
void LowerCells(KyrCell* cell, KyrListPtrKyrCell& cells);
/// The first attribute of `cell` whose class is that of `id` or below it.
KyrOrxAttribute* FindAttribute(KyrCell* cell, const KyrOrxAttrId& id);
/// The name of `cell` in dumps: its class name and persistent tag.
void WriteName(KyrOrxOutput& out, KyrCell* cell);
/// The name of `body` in dumps.
void WriteName(KyrOrxOutput& out, KyrBody* body);
/// The tag of `cell` in its factory (unique there), 0 for null.
unsigned Tag(KyrCell* cell);
}  // namespace KyrTopOrxAttributeCells
