#pragma once

#include "KyrListTypes.h"

class CellHashTableAssocList;
class KyrBody;
class KyrCell;

/// Whether the border cell `cell`, shared by cells of `cells` being grouped in `body`, really
/// connects them: 1 when it does, 0 when it does not. An edge bounding at most two cells always
/// connects; one bounding more connects when every cell it bounds is in `cells`. A vertex
/// bounding at most two edges connects; at a vertex with more, the test fails when more than two
/// free edges (bounding at most one cell) meet there and one of them is not in `cells`, or when a
/// cell bounded by a non-manifold edge there is bounded by no edge of `cells`. Other cells
/// connect. With `considerImprint`, an imprinted border cell never connects, and an imprinted
/// edge at a vertex counts as free. `associations`, a prebuilt table of bounded cells, is not
/// read: the counts come from the model. A null cell or body is a null report and answers 1.
int KyrTopGN_IsConnectingBorderCell(KyrCell* cell, KyrBody* body, const KyrListPtrKyrCell* cells,
                                    unsigned char considerImprint,
                                    const CellHashTableAssocList* associations);
