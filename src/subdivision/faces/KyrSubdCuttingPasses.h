#pragma once

#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayIntersectionEdgeP.h"

/// Whether the last passes of the homogenisation of a face's cuttings repeat with the period `p`
/// (1 or 2). `history` holds the new cuttings of every pass one after the other, `bounds` the end
/// of each pass in it. With n passes recorded, pass n-j is compared with pass n-j-p for j from 1
/// to p: they match when they hold as many cuttings and every cutting of the older is in the
/// newer. Bounds that do not frame the two passes in order (an older pass ending after the newer
/// starts, a start past its end), a period below 1 or fewer than 2p passes raise 0x2000d.
bool KyrSubdCuttingPassesRepeat(KyrSubdArrayIntersectionEdgeP& history, KyrSubdArrayInt& bounds,
                                int p);
