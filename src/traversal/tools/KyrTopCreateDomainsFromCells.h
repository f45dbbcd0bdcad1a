#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrBody;

/// Makes `cells` the contents of `body`: groups them into connected components and creates one
/// domain per component, or per manifold region of a component (lumps from volumes, shells from
/// faces, wires from edges, vertices in volume from vertices). `orientations` holds one wanted
/// orientation per cell: 1 or -1 is fixed, any other value leaves the cell free. The created
/// domains are appended to `domains` when it is given. Orientation conflicts across a manifold
/// boundary raise the model internal error 0x20007; no working attribute is left on any cell.
void KyrTopCreateDomainsFromCells(KyrBody* body, const KyrListPtrKyrCell& cells,
                                  const KyrRawCollint& orientations, KyrListPtrKyrDomain* domains);
