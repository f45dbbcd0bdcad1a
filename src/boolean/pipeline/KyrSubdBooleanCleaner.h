#pragma once

#include "KyrListTypes.h"

class KyrTopData;
class KyrTopOperator;
class KyrVqBody;
class KyrVqCell;

// The cleaners that remove the engine's data from bodies after a boolean (or any run of the
// subdivision engine) and complete the bodies. Platform errors met while one body or one cell is
// cleaned are flushed so that the others are still cleaned; an owed member's error is never
// flushed.

/// Cleans the contents and the composite data of every body of `bodies` (null entries and
/// bodies without implementation are skipped), then completes each of them under the name
/// "KyrSubdBooleanCleaner" with a copy of the topological data of `op` (when given), else of
/// `data` (when given), else an empty one. A platform error of the completion is thrown on after
/// the data is released.
void KyrSubdBooleanCleaner(const KyrListPtrKyrBody& bodies, KyrTopOperator* op,
                           const KyrTopData* data);

/// Cleans the contents of `a` and `b` (either may be null; the same body given twice is
/// cleaned once, as `a`) and completes each body whose flag is non-zero. When only `a` is to be
/// completed, `b` is cleaned first. The topological data are those of `op` when given, else a
/// copy of `data`. A platform error of a completion is thrown again once the data is released.
void KyrSubdBooleanCleaner(KyrVqBody* a, KyrVqBody* b, int completeB, KyrTopOperator* op,
                           const KyrTopData* data, int completeA);

/// Removes the engine's data from one cell: its touched mark, the contents and the twin data of
/// its occurrences; for a face, the shared-face link of its engine face and the gap edges and
/// marks of its loops (every edge of them is marked reported); for a volume, the composite
/// shells bound to its shells; for a vertex, its intersection-vertex occurrences. Nothing for
/// null.
void KyrSubdCleanIsoAndLowerDimContents(KyrVqCell* cell);
