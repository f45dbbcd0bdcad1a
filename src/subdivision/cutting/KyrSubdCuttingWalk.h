#pragma once

// The walks of the cutting procedures over a model cell's occurrence array, in array order. An
// empty slot is the engine internal error 0x2000d with the cutting source name.

#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace KyrSubdCuttingWalk {

/// Throws the internal error of an empty occurrence slot met at `line` of the cutting source.
[[noreturn]] inline void ThrowEmptySlot(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdCutting", line);
}

/// Calls `visit` with each occurrence of `vertex`.
template <class Visit>
void EachOccurrence(KyrVqVertex* vertex, Visit visit) {
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* o = occurrences[i];
    if (!o) ThrowEmptySlot(__LINE__);
    visit(o);
  }
}

/// Calls `visit` with each occurrence of `edge`.
template <class Visit>
void EachOccurrence(KyrVqEdge* edge, Visit visit) {
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* e = occurrences[i];
    if (!e) ThrowEmptySlot(__LINE__);
    visit(e);
  }
}

/// Whether `occurrence` has `shell` on one of its two sides.
inline bool HasShellOnSide(KyrSubdOccurence* occurrence, KyrVqShell* shell) {
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  occurrence->RetrieveShells(first, second);
  return shell && (first == shell || second == shell);
}

}  // namespace KyrSubdCuttingWalk
