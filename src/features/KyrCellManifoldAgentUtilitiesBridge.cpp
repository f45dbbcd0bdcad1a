// The agent utilities bridge and the creation function that finds its implementation.

#include "KyrCellManifoldAgentUtilitiesBridge.h"

#include "KyrOrxFunctionRegistry.h"

KYR_DEFINE_POOL(KyrCellManifoldAgentUtilitiesBridge, kyrorxPoolTEMP, 3)

KyrCellManifoldAgentUtilitiesBridge::KyrCellManifoldAgentUtilitiesBridge() = default;

KyrCellManifoldAgentUtilitiesBridge::~KyrCellManifoldAgentUtilitiesBridge() = default;

// The registry is asked at each creation: it is in-process and cheap, and a library registered
// (or removed) after a first use is then seen.
KyrCellManifoldAgentUtilitiesBridge* KyrCreateCellManifoldAgentUtilitiesBridge() {
  auto creator =
      reinterpret_cast<KyrCellManifoldAgentUtilitiesBridgeCreator>(KyrOrxFunctionRegistry::Find(
          "KyrTopologicalOperators", "KyrCreateCellManifoldAgentUtilitiesAdvBridge"));
  return creator ? creator() : nullptr;
}
