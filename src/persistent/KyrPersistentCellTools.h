#pragma once

// Private helpers of the persistent-cell classes: what they ask of modeler cells.

#include <string>

#include "KyrListTypes.h"

class KyrCell;
class KyrIOrxObject;

namespace KyrPersistentCellTools {
/// Whether the modeler has not destroyed `cell`: it has an implementation still held by a
/// container and not being removed.
bool IsAlive(const KyrCell* cell);
/// The dimension of `cell` (0 vertex, 1 edge, 2 face, 3 volume); -1 for a null cell or one
/// without implementation.
int DimensionOf(const KyrCell* cell);
/// The name of `object` in dumps: its class name, "#" and its persistent tag (its tag when it
/// has no persistent tag); "NULL" for null.
std::string NameOf(const KyrIOrxObject* object);
/// The tag of `object` printed in dumps: its persistent tag, or its tag when it has none.
unsigned int TagOf(const KyrIOrxObject* object);
/// Appends where the pieces of one cut cell meet, pair by pair: for faces (`dimension` 2) their
/// common edges, each with its end vertices; for edges (`dimension` 1) their common vertices.
/// Repeats are left in.
void AppendCuttingCells(const KyrListPtrKyrCell& pieces, int dimension, KyrListPtrKyrEdge& edges,
                        KyrListPtrKyrVertex& vertices);
}  // namespace KyrPersistentCellTools
