// The scar of an intersection skin as a wire of the wire/shell intersection: its graph and the
// dead ends of that graph.

#include "KyrSubdScarAnalysis.h"

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdScarGraphTools.h"
#include "KyrSubdSession.h"

using namespace KyrSubdScarGraphTools;

KyrSubdScarWork::~KyrSubdScarWork() {
  KyrSubdDeleteEdgeSets(_Chains);
  KyrSubdDeleteEdgeSets(_FreeSets);
}

void KyrSubdDeleteEdgeSets(KyrSubdArrayArrayEdgePP& sets) {
  for (int i = 0; i < sets.GetCount(); ++i) delete sets[i];
  sets.Reset();
}

void KyrSubdIntersectPrepareScar(KyrSubdBoolean flag, KyrSubdArrayEdgeCurveP* scar,
                                 KyrSubdScarWork& work) {
  if (!scar) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < scar->GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = (*scar)[i];
    if (!edge) Abort(__LINE__);
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    edge->AddConnectorsAndBars(flag, work._Connectors, work._Bars);
  }
}

namespace {

// The engine vertex at an end of `chain` that stands for `vertex`; null when none does.
KyrSubdBoundingVertex* ChainEndAt(KyrSubdArrayEdgeP* chain, KyrVqVertex* vertex) {
  const int n = chain->GetCount();
  for (int k : {0, n - 1}) {
    KyrSubdEdge* edge = (*chain)[k];
    if (!edge) Abort(__LINE__);
    for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
      if (end && ModelVertexOf(end) == vertex) return end;
  }
  return nullptr;
}

// Whether the dead end `vertex` of `chain` stays one: with `side` TRUE, a scar edge there with
// more than two incident faces in the support shell separates the skin already.
bool StaysDeadEnd(KyrSubdArrayEdgeP* chain, KyrVqVertex* vertex, KyrSubdBoolean side) {
  if (!vertex) return false;
  if (side != KyrSubdBooleanTrue) return true;
  KyrSubdBoundingVertex* end = ChainEndAt(chain, vertex);
  if (!end) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean nonManifold = KyrSubdBooleanFalse;
  KyrSubdVertexDeadEndTest(end, side, nonManifold, KyrSubdBooleanFalse);
  return nonManifold != KyrSubdBooleanTrue;
}

}  // namespace

void KyrSubdIntersectDetectDeadEnds(int side, KyrSubdScarWork& work,
                                    KyrSubdArrayVqVertexP& pairs) {
  if (side != KyrSubdBooleanTrue && side != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSubdChainSet chains{&work._Chains, &work._BranchEnds, &work._StartDeadEnds,
                         &work._EndDeadEnds};
  KyrSubdDeleteEdgeSets(work._Chains);
  work._BranchEnds.Reset();
  work._StartDeadEnds.Reset();
  work._EndDeadEnds.Reset();
  KyrSubdComputeChainsFromGraph(parameters->_SoftwareConfiguration, work._Connectors, work._Bars,
                                work._BarCount, chains, 0);
  const auto asSide = static_cast<KyrSubdBoolean>(side);
  for (int k = 0; k < work._Chains.GetCount(); ++k) {
    KyrSubdArrayEdgeP* chain = work._Chains[k];
    if (!chain || chain->GetCount() == 0) Abort(__LINE__);
    KyrVqVertex* start = k < work._StartDeadEnds.GetCount() ? work._StartDeadEnds[k] : nullptr;
    KyrVqVertex* end = k < work._EndDeadEnds.GetCount() ? work._EndDeadEnds[k] : nullptr;
    start = StaysDeadEnd(chain, start, asSide) ? start : nullptr;
    end = StaysDeadEnd(chain, end, asSide) ? end : nullptr;
    if (!start && !end) continue;
    pairs.Add(start);
    pairs.Add(end);
  }
}
