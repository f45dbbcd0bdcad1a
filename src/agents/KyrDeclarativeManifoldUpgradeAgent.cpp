/*
 * Lets derived agents take a declarative manifold out of the output live body, which is fetched
 * anew at each call; without manifold or body the request has no effect.
 */
#include "KyrDeclarativeManifoldUpgradeAgent.h"

#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDeclarativeManifoldUpgradeAgent, kyrorxPoolTEMP, 4)

KyrDeclarativeManifoldUpgradeAgent::KyrDeclarativeManifoldUpgradeAgent(const char* name)
    : KyrDeclarativeManifoldAgent(name) {}

KyrDeclarativeManifoldUpgradeAgent::~KyrDeclarativeManifoldUpgradeAgent() = default;

void KyrDeclarativeManifoldUpgradeAgent::KillDeclarativeManifold(KyrDeclarativeManifold* manifold) {
  if (manifold == nullptr) return;
  KyrLiveBody* output = GetOutputLiveBody();
  if (output != nullptr) output->Remove(manifold);
}
