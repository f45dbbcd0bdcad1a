#pragma once

// What the theme files of KyrGMTessformUtilities (KyrGMTessformUtilities_*.cpp) share: their
// failure raised at the caller's line, and the dimension of a cell.

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace KyrGMTessformUtilitiesShared {

/// Throws the invalid-internal-data error of the tessform utilities, raised at `line`.
[[noreturn]] inline void Invalid(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", line),
           "KyrGMTessformUtilities", line);
}

/// The dimension of `cell` (0 a vertex, 1 an edge, 2 a face, 3 a volume); -1 for a null cell or
/// one without implementation.
inline int DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : -1;
}

}  // namespace KyrGMTessformUtilitiesShared
