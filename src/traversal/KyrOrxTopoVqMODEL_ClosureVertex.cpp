// The two routes of closure-vertex insertion: this model's registered implementation for exact
// topology, the polyhedral operators' bridge for the rest.

#include "KyrOrxTopoVqMODEL_ClosureVertex.h"

#include <atomic>

#include "KyrBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"

namespace {

using Bridge = int (*)(const KyrTopData&, KyrGeoFactory*, KyrBody*, KyrBody*, KyrBody*&);

// Found once for the process; a failed look-up is tried again at the next call.
std::atomic<Bridge> sBridge{nullptr};

Bridge LoadBridge() {
  Bridge bridge = sBridge.load();
  if (!bridge) {
    bridge = reinterpret_cast<Bridge>(KyrOrxFunctionRegistry::Find(
        "KyrGMPolyOperators", "KyrPolyWireInsertClosureVertex_Bridge"));
    if (bridge) sBridge.store(bridge);
  }
  return bridge;
}

}  // namespace

int KyrTopInsertClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                              KyrBody*& result, const KyrTopData& data) {
  if (KyrOrxTopologyImpl::IsOrxExact(body))
    return KyrOrxTopoVqMODEL::InsertClosureVertex(factory, body, second, result, data);
  Bridge bridge = LoadBridge();
  if (!bridge) return 1;
  return bridge(data, factory, body, second, result);
}

int KyrTopInsertLiveClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                                  KyrBody*& result, const KyrTopData& data) {
  const int answer = KyrOrxTopoVqMODEL::InsertClosureVertex(factory, body, second, result, data);
  if (answer != 0) return answer;
  if (!data.GetJournal()) return 0;
  // Whether both bodies have a live body, and the image manifolds carried into the journal.
  KYR_NOT_YET_BUILT("KyrTopInsertLiveClosureVertex (the image manifolds carried into the journal)");
}
