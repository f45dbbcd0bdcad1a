// The platform's creation of wall-faces analyzers: through the entry the topology library
// installs.

#include "KyrWallFacesAnalyzer.h"

namespace {
// A function-local static, so the hook can be installed during another file's static
// initialization without being reset later.
KyrWallFacesAnalyzerHooks::Creation& CreationHook() {
  static KyrWallFacesAnalyzerHooks::Creation hook = nullptr;
  return hook;
}
}  // namespace

void KyrWallFacesAnalyzerHooks::SetCreation(Creation creation) { CreationHook() = creation; }

KyrWallFacesAnalyzer* KyrCreateWallFacesAnalyzer(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* first,
    KyrFace* second, unsigned char logicalOffsetCheck, unsigned char pointProjectionCheck,
    unsigned char normalProjectionCheck, KyrBody* body) {
  // Read once, so the pointer tested is the one called. The arguments pass through unchecked;
  // validating them is left to the installed entry.
  KyrWallFacesAnalyzerHooks::Creation hook = CreationHook();
  return hook ? hook(factory, configuration, first, second, logicalOffsetCheck,
                     pointProjectionCheck, normalProjectionCheck, body)
              : nullptr;
}
