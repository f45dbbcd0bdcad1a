#pragma once

// What the theme files of KyrGMTessformUtilities (KyrGMTessformUtilities_*.cpp) share: their
// failure raised at the caller's line, the dimension of a cell, and the faces an edge bounds.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"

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

/// The faces of `body` that `edge` bounds, each once.
inline KyrListPtrKyrFace BoundedFaces(KyrEdge* edge, KyrBody* body) {
  KyrListPtrKyrFace faces;
  TopologicalBasic::GetBnddFaces(edge, body, faces);
  faces.RemoveDuplicates();
  return faces;
}

}  // namespace KyrGMTessformUtilitiesShared
