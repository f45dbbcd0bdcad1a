/*
 * Classifies face pairs by the geometry under their two faces and counts the pairs and the complex
 * ones. The counters and the cached first kind are shared by the whole process, so
 * ResetFirstFaceKind must be called whenever the first face changes, or the old kind is used for
 * the new face.
 */
#include "KyrMProcBooleanInterManager.h"

#include "KyrSubdFace.h"
#include "KyrSurface.h"

namespace {

unsigned int pairCount = 0;
unsigned int complexCount = 0;
int cachedFirstKind = 0;  // 0: none cached

// 1 plane, 2 cylinder, 4 any other geometry; 0 when the face's surface gives none.
int KindOf(KyrSubdFace* face) {
  KyrSurface* surface = face ? face->GetSupportSurface() : nullptr;
  KyrSurface* canonical = surface ? surface->GetCanonicalSurface() : nullptr;
  KyrSurface* geometry = canonical ? canonical : surface;
  if (!geometry) return 0;
  if (geometry->IsATypeOf(0x6090004)) return 1;
  if (geometry->IsATypeOf(0x6051005)) return 2;
  return 4;
}

}  // namespace

KyrMProcBooleanInterManager::KyrMProcBooleanInterManager(const char* functionName,
                                                         const char* libraryName,
                                                         KyrGeoFactory* factory,
                                                         KyrSubdArrayInterFaceFaceP* multiProcess,
                                                         KyrSubdArrayInterFaceFaceP* local)
    : KyrMProcAppliManagerOrx(functionName, libraryName, factory),
      multiProcess_(multiProcess),
      local_(local) {}

KyrMProcBooleanInterManager::~KyrMProcBooleanInterManager() {
  multiProcess_ = nullptr;
  local_ = nullptr;
}

bool KyrMProcBooleanInterManager::CountPairKind(KyrSubdFace* first, KyrSubdFace* second) {
  ++pairCount;
  // While a kind is cached, `first` is not looked at. A kind of 0 is not kept, so the next call
  // tries again.
  if (cachedFirstKind == 0) cachedFirstKind = KindOf(first);
  if (cachedFirstKind == 0) return false;
  const int secondKind = KindOf(second);
  // The sum names the pair: plane with plane gives 2 and plane with cylinder 3, which are not
  // complex; two cylinders give 4, plane with other 5, cylinder with other 6, other with other 8.
  // A second face without geometry counts as other.
  const int code = cachedFirstKind + (secondKind == 0 ? 4 : secondKind);
  if (code == 4 || code == 5 || code == 6 || code == 8) {
    ++complexCount;
    return true;
  }
  return false;
}

void KyrMProcBooleanInterManager::ResetFirstFaceKind() { cachedFirstKind = 0; }

unsigned int KyrMProcBooleanInterManager::GetNbComplexPairs() { return complexCount; }

unsigned int KyrMProcBooleanInterManager::GetNbPairs() { return pairCount; }

void KyrMProcBooleanInterManager::ResetPairCounters() {
  pairCount = 0;
  complexCount = 0;
}
