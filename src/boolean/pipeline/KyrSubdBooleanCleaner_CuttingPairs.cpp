// Pairs and collections that the cleaning after an intersection works on.

#include "KyrOrxHashTable.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

// The live engine face of the model face of `occurrence`.
KyrSubdFaceSurface* EngineFaceOf(KyrSubdOccurence* occurrence) {
  // A missing link at any step leaves `engine` null, so the single liveness check at the end
  // covers the whole chain, including a null occurrence and a model cell that is not a face.
  KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
  KyrSubdFaceSurface* engine = face ? face->GetSubdFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
  return engine;
}

// Calls `treat` on the model edge of every bounding edge of every loop of `face`.
template <class Treat>
void ForEachLoopEdge(KyrSubdFaceSurface* face, Treat treat) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();  // expands a compact definition
    // The edges form a ring, so the stop test comes after the step forward: placed in the loop
    // condition it would end the walk on the first edge. A null successor also ends it.
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (!KyrSubdOccurence::IsLive(edge) || !edge->GetVqEdge()) KyrSubdBlockThrowInternalError();
      treat(edge->GetVqEdge());
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

}  // namespace

void KyrSubdBooleanOperators::RetrieveCommonEdges(KyrSubdOccurence* first, KyrSubdOccurence* second,
                                                  KyrOrxHashTable& table) {
  // Both faces are resolved before the first insertion, so a failure on either leaves `table`
  // untouched.
  KyrSubdFaceSurface* firstFace = EngineFaceOf(first);
  KyrSubdFaceSurface* secondFace = EngineFaceOf(second);
  KyrOrxHashTable edges;
  // The first walk only fills a lookup set, the second keeps what it finds there. With edges {e1,
  // e2, e3} and {e3, e4}, only e3 reaches `table`, which is added to and not cleared.
  ForEachLoopEdge(firstFace, [&](KyrVqEdge* edge) { edges.Insert(edge); });
  ForEachLoopEdge(secondFace, [&](KyrVqEdge* edge) {
    if (edges.Locate(edge)) table.Insert(edge);
  });
}

int KyrSubdBooleanOperators::RetrieveTotalSize(const KyrSubdArrayArrayOccurencePP* arrays) {
  if (!arrays) return 0;
  int total = 0;
  for (int i = 0; i < arrays->GetCount(); ++i) {
    const KyrSubdArrayOccurenceP* entry = (*arrays)[i];
    // A null list counts as empty, but a null entry inside a list is an internal error. Sizes 3, 0
    // and 2 give 5.
    if (!entry) KyrSubdBlockThrowInternalError(0x2000d);
    total += entry->GetCount();
  }
  return total;
}
