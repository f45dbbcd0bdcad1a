// Members of the registry that make the skin groups, tribes and inter-skin records: each new
// object joins the root's list (the keyed ones its table too) and is deleted with the root.

#include "KyrSubdEngineRegistry.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdSkinTribe.h"

KyrSubdSkinGroup* KyrSubdTrimGarbage::CreateSkinGroup() {
  CheckRegistrable();
  auto* group = new KyrSubdSkinGroup();
  Register(group, nullptr);
  return group;
}

KyrSubdSkinTribe* KyrSubdTrimGarbage::CreateSkinTribe() {
  CheckRegistrable();
  auto* tribe = new KyrSubdSkinTribe();
  Register(tribe, nullptr);
  return tribe;
}

KyrSubdInterSkin* KyrSubdTrimGarbage::GetOrCreateInterSkin(KyrSubdIntersectionSkin* skin) {
  if (!skin) return nullptr;
  if (KyrSubdTrimGarbage* found = FindRecorded(skin)) {
    auto* record = dynamic_cast<KyrSubdInterSkin*>(found);
    if (!record) KyrSubdBlockThrowInternalError(0x2000d);
    return record;
  }
  CheckRegistrable();
  auto* record = new KyrSubdInterSkin(skin);
  Register(record, skin);
  return record;
}
