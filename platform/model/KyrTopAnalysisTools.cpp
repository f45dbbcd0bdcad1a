// The platform's creation of analysis tools: through the entry the topology library installs.

#include "KyrTopAnalysisTools.h"

namespace {
KyrTopAnalysisToolsHooks::Creation& CreationHook() {
  static KyrTopAnalysisToolsHooks::Creation hook = nullptr;
  return hook;
}
}  // namespace

void KyrTopAnalysisToolsHooks::SetCreation(Creation creation) { CreationHook() = creation; }

KyrTopAnalysisTools* KyrCreateTopAnalysisTools(KyrSoftwareConfiguration* configuration,
                                               KyrGeoFactory* factory, KyrBody* body) {
  KyrTopAnalysisToolsHooks::Creation hook = CreationHook();
  return hook ? hook(configuration, factory, body) : nullptr;
}
