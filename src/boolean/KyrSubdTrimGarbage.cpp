/*
 * Makes temporary objects on request and ties each to one root that frees them together.
 * CreateTable has to come first, because the creators and Register throw without a table. Each
 * creator goes through Register, which gives the new object the root, list and table pointers, so
 * that it can create further objects itself. Inter-skins and volume entries are looked up by key
 * before being made, while groups and tribes are new at each call and have no key.
 */
#include "KyrSubdTrimGarbage.h"

#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdSkinTribe.h"

namespace {
// Process-wide serial counter of the registry objects (unguarded, like the engine's counters).
uint32_t gTrimGarbageCounter = 0;
}  // namespace

KyrSubdTrimGarbage::KyrSubdTrimGarbage() {
  // The test is strictly greater, so 1000000001 is the last number handed out before the count
  // starts again at 1.
  if (gTrimGarbageCounter > 1000000000u) gTrimGarbageCounter = 0;
  number_ = ++gTrimGarbageCounter;
}

KyrSubdTrimGarbage::~KyrSubdTrimGarbage() {
  // A registered object only borrows these pointers; freeing the table or list here would take
  // them from the root and its other objects.
  if (owner_) {
    table_ = nullptr;
    objects_ = nullptr;
    owner_ = nullptr;
    return;
  }
  if (table_) {
    table_->RemoveAll();
    delete table_;
    table_ = nullptr;
  }
  if (objects_) {
    KyrListPtrOf<KyrSubdTrimGarbage>* objects = objects_;
    objects_ = nullptr;
    // Each object still has its owner set, so its base destructor takes the early branch above and
    // touches neither the deleted table nor this list.
    for (KyrSubdTrimGarbage* object : *objects) delete object;
    objects->RemoveAll();
    delete objects;
  }
}

void KyrSubdTrimGarbage::CreateTable(int size) {
  if (table_) KyrSubdBlockThrowInternalError();
  table_ = new KyrOrxHashTableWithAssoc(size);
}

void KyrSubdTrimGarbage::Register(KyrSubdTrimGarbage* object, void* key) {
  if (!table_) KyrSubdBlockThrowInternalError();
  // An owned object must share its root's list. One without a list is refused too, so the creation
  // below is reached only by the root itself.
  if (owner_ && (!objects_ || objects_ != owner_->objects_)) KyrSubdBlockThrowInternalError();
  KyrSubdTrimGarbage* root = owner_ ? owner_ : this;
  if (!objects_) {
    objects_ = new KyrListPtrOf<KyrSubdTrimGarbage>();
    root->objects_ = objects_;
  }
  objects_->Append(object);
  object->owner_ = root;
  object->objects_ = objects_;
  object->table_ = table_;
  // Objects without key are owned by the list alone, and FindRecorded cannot return them.
  if (key) table_->Insert(key, object);
}

KyrSubdSkinGroup* KyrSubdTrimGarbage::CreateSkinGroup() {
  if (!table_) KyrSubdBlockThrowInternalError();
  auto* group = new KyrSubdSkinGroup();
  Register(group, nullptr);
  return group;
}

KyrSubdSkinTribe* KyrSubdTrimGarbage::CreateSkinTribe() {
  if (!table_) KyrSubdBlockThrowInternalError();
  auto* tribe = new KyrSubdSkinTribe();
  Register(tribe, nullptr);
  return tribe;
}

KyrSubdInterSkin* KyrSubdTrimGarbage::GetOrCreateInterSkin(KyrSubdIntersectionSkin* skin) {
  if (!skin) return nullptr;
  if (!table_) KyrSubdBlockThrowInternalError();
  if (auto* found = dynamic_cast<KyrSubdInterSkin*>(FindRecorded(skin))) return found;
  auto* record = new KyrSubdInterSkin(skin);
  Register(record, skin);
  return record;
}

KyrSubdTrimVolumeEntry* KyrSubdTrimGarbage::GetOrCreateVolumeEntry(KyrVqVolume* volume) {
  if (!volume) return nullptr;
  if (!table_) KyrSubdBlockThrowInternalError();
  if (auto* found = dynamic_cast<KyrSubdTrimVolumeEntry*>(FindRecorded(volume))) return found;
  auto* entry = new KyrSubdTrimVolumeEntry(volume);
  Register(entry, volume);
  return entry;
}

KyrSubdTrimGarbage* KyrSubdTrimGarbage::FindRecorded(const void* key) const {
  if (!key || !table_) return nullptr;
  return static_cast<KyrSubdTrimGarbage*>(table_->LocateAssoc(const_cast<void*>(key)));
}

KyrSubdTrimVolumeEntry::~KyrSubdTrimVolumeEntry() {
  set_.RemoveAll();
  volume_ = nullptr;
}
