// The shared tail of the wire projections, lay-downs and intersection checks: the scars of an
// occurrence array are completed into chains and the chains built into wires of a body.

#include <exception>

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdSession.h"

// Dead entries go first, the order of the others kept. Of the repeated entries, only the
// copies of a closed intersection edge (both extremities standing for one model vertex) are
// dropped: a closed scar listed k times would otherwise give k chains.
void KyrSubdCleanIntersectionArray(KyrSubdArrayOccurenceP* array) {
  if (!array) KyrSubdBlockThrowInternalError();
  try {
    for (int i = array->GetCount() - 1; i >= 0; --i) {
      KyrSubdOccurence* occurrence = (*array)[i];
      if (occurrence && !KyrSubdOccurence::IsLive(occurrence)) array->RemoveByIndex(i);
    }
    KyrSubdArrayOccurenceP sorted(10);
    for (int i = 0; i < array->GetCount(); ++i)
      if ((*array)[i]) sorted.Add((*array)[i]);
    sorted.Sort(KyrSubdComparePointers);
    int first = 0;
    for (int i = 1; i < sorted.GetCount(); ++i) {
      if (sorted[i] != sorted[first]) {
        first = i;
        continue;
      }
      KyrSubdOccurence* occurrence = sorted[i];
      if (occurrence->IsIE() != KyrSubdBooleanTrue) continue;
      KyrSubdEdge* edge = occurrence->CastToEdge();
      KyrSubdOccurence* start = edge ? edge->GetStart() : nullptr;
      KyrSubdOccurence* end = edge ? edge->GetEnd() : nullptr;
      if (!start || !end) continue;
      KyrVqCell* vertex = start->RetrieveClass();
      if (vertex && vertex == end->RetrieveClass()) array->Remove(occurrence);
    }
  } catch (KyrError& error) {
    error.SetSource("KyrSubdIntersect", __LINE__);
    throw;
  }
}

// The previous work list is put back on every path: the given array is the caller's and may
// be gone once an error has left the caller.
void KyrSubdIntersectWiresAndShells(KyrVqBody* body, KyrSubdBoolean closeScars, int graphFlag,
                                    KyrSubdBoolean orientation, int deadEndMode,
                                    KyrSubdArrayOccurenceP* occurrences, int* chainCount,
                                    KyrSubdArrayArrayEdgePP* chains, KyrSubdArrayInt* branchEnds,
                                    KyrSubdArrayVqVertexP* startDeadEnds,
                                    KyrSubdArrayVqVertexP* endDeadEnds, int extraction) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrOrxnull("KyrSubdIntersect", __LINE__);
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  struct WorkList {
    KyrSubdParameters* parameters;
    KyrSubdArrayOccurenceP* saved;
    ~WorkList() { parameters->_CurrentOccurences = saved; }
  } installed{parameters, parameters->_CurrentOccurences};
  parameters->_CurrentOccurences = occurrences;
  if (!body || !chainCount) KyrSubdBlockThrowInternalError();
  KyrSubdChainSet set{chains, branchEnds, startDeadEnds, endDeadEnds};
  KyrSubdArrayEdgeP missing(21);
  KyrSubdCleanIntersectionArray(occurrences);
  KyrSubdCompleteScarCore(occurrences, closeScars, graphFlag, deadEndMode, *chainCount, &set, 0,
                          extraction, missing);
  KyrSubdCleanIntersectionArray(occurrences);
  KyrSubdBuildProjectedWires(body, closeScars, orientation, chains, occurrences);
}

void KyrSubdBuildCheckTopologicalResult(KyrVqBody* body, KyrSubdArrayOccurenceP& remaining) {
  KyrSubdArrayArrayEdgePP chains(3);
  KyrSubdArrayInt branchEnds(3);
  KyrSubdArrayVqVertexP startDeadEnds(5), endDeadEnds(5);
  struct FreeChains {
    KyrSubdArrayArrayEdgePP& chains;
    ~FreeChains() {
      for (int i = 0; i < chains.GetCount(); ++i) delete chains[i];
    }
  } freeChains{chains};
  int count = 0;
  KyrSubdIntersectWiresAndShells(body, KyrSubdBooleanTrue, 1, KyrSubdBooleanFalse, -1, &remaining,
                                 &count, &chains, &branchEnds, &startDeadEnds, &endDeadEnds, 0);
}
