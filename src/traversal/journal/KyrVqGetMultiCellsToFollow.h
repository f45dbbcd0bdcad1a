#pragma once

#include "KyrListTypes.h"

class HashTableAssocTable;

/// The cells to follow across an operation of several bodies, found in one downward scan that
/// visits shared cells once: for each non-null body of `bodies`, in list order, `table` receives
/// one link from the body (its KyrBody interface, as key) to the public object of each of its
/// reportable cells, faces first, then edges, then vertices (see
/// KyrScanTopoLinks::IsReportableIn). The scan goes only as deep as each body's domains need:
/// a solid gives its faces, a skin its faces and border edges, a wire its edges and end
/// vertices. A body without such cells adds nothing. Throws the engine internal error on a
/// malformed body.
void KyrVqGetMultiCellsToFollow(KyrListPtrKyrBody& bodies, HashTableAssocTable& table);
