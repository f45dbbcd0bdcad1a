#include "KyrVqScanNoUpwardLinksDepthInactivate.h"

#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanNoUpwardLinksDepthInactivate, kyrorxPoolTEMP, 3)

KyrVqScanNoUpwardLinksDepthInactivate::KyrVqScanNoUpwardLinksDepthInactivate() = default;

KyrVqScanNoUpwardLinksDepthInactivate::~KyrVqScanNoUpwardLinksDepthInactivate() = default;

const char* KyrVqScanNoUpwardLinksDepthInactivate::IsA() const {
  return "KyrVqScanNoUpwardLinksDepthInactivate";
}

void KyrVqScanNoUpwardLinksDepthInactivate::statistics(int count, KyrVqTopology** visited) {
  for (int i = 1; i < count; ++i)
    if (visited[i]) visited[i]->NoUpwardLinksDepthInactivate(0);
}
