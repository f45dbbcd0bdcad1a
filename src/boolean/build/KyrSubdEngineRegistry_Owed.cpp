// Members of the registry that make objects whose classes come with the skin groups and tribes.

#include "KyrNotYetBuilt.h"
#include "KyrSubdEngineRegistry.h"

KyrSubdSkinGroup* KyrSubdTrimGarbage::CreateSkinGroup() {
  KYR_NOT_YET_BUILT("KyrSubdTrimGarbage::CreateSkinGroup");
}

KyrSubdSkinTribe* KyrSubdTrimGarbage::CreateSkinTribe() {
  KYR_NOT_YET_BUILT("KyrSubdTrimGarbage::CreateSkinTribe");
}

KyrSubdInterSkin* KyrSubdTrimGarbage::GetOrCreateInterSkin(KyrSubdIntersectionSkin* skin) {
  if (!skin) return nullptr;
  KYR_NOT_YET_BUILT("KyrSubdTrimGarbage::GetOrCreateInterSkin");
}
