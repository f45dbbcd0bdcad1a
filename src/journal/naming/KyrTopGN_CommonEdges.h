#pragma once

#include "KyrListTypes.h"
#include "KyrOrxVersionCommonEdges.h"

class KyrBody;
class KyrRawCollKyrLONG32;

/// The common edges of the cell lists `first` and `second` of `body`: the edges into `edges`,
/// one orientation each into `orientations`, their upper domains appended to `domains`, and the
/// number of edges of each chain into `sizes`. `version` 1 runs the body's older algorithm
/// (refused, with a null report, when `option` is set), any other the newer one with that
/// version, `option` and the border filters `borders` (may be null). Answers 0 on success,
/// 0x80004005 on failure (a body that is not of this model, a refused call, or an error of the
/// platform's family raised by the work, which is flushed); other errors pass through.
long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                          KyrRawCollKyrLONG32& orientations, KyrListPtrKyrDomain& domains,
                          KyrRawCollKyrLONG32& sizes, KyrOrxVersionCommonEdges version,
                          unsigned char option, KyrListPtrKyrConnectedCellsIterator* borders);
/// The same without the upper domains.
long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                          KyrRawCollKyrLONG32& orientations, KyrRawCollKyrLONG32& sizes,
                          KyrOrxVersionCommonEdges version, unsigned char option,
                          KyrListPtrKyrConnectedCellsIterator* borders);
/// The edges alone, as the body's common-edges query asks them (KyrTopGN_CommonEdges_Edges.cpp).
long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges);
