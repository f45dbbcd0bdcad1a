#include "KyrSubdEngineRegistry.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdInternalError.h"

namespace {

// The process-wide serial counter of registry objects.
int serialCounter = 0;

int NextSerialNumber() {
  serialCounter = serialCounter > 1000000000 ? 1 : serialCounter + 1;
  return serialCounter;
}

}  // namespace

KyrSubdTrimGarbage::KyrSubdTrimGarbage() : serialNumber_(NextSerialNumber()) {}

void KyrSubdTrimGarbage::SetSerialCounter(int value) { serialCounter = value; }

// Only the root owns: it deletes the table, then every object made through the registry in the
// order they were made, then the list. The objects it deletes have an owner and delete nothing.
KyrSubdTrimGarbage::~KyrSubdTrimGarbage() {
  if (owner_) {
    table_ = nullptr;
    owned_ = nullptr;
    owner_ = nullptr;
    return;
  }
  if (table_) {
    table_->RemoveAll();
    delete table_;
    table_ = nullptr;
  }
  if (owned_) {
    for (int i = 1; i <= owned_->Size(); ++i) delete (*owned_)[i];
    owned_->RemoveAll();
    delete owned_;
    owned_ = nullptr;
  }
}

void KyrSubdTrimGarbage::CreateTable(int initialSize) {
  if (table_) KyrSubdBlockThrowInternalError(0x2000d);
  table_ = new KyrOrxHashTableWithAssoc(initialSize);
}

// The new object joins the root's list and table: its owner is the root, it sees the same list
// and table, and a keyed object is recorded under its key.
KyrSubdTrimGarbage* KyrSubdTrimGarbage::Register(KyrSubdTrimGarbage* created, void* key) {
  if (!created) KyrSubdBlockThrowInternalError(0x2000d);
  CheckRegistrable();
  created->owner_ = owner_ ? owner_ : this;
  if (!owned_) owned_ = new KyrListPtrOf<KyrSubdTrimGarbage>();
  owned_->Append(created);
  created->owned_ = owned_;
  created->table_ = table_;
  if (key) table_->Insert(key, created);
  return created;
}

void KyrSubdTrimGarbage::CheckRegistrable() const {
  if (!table_) KyrSubdBlockThrowInternalError(0x2000d);
  if (owner_ && (!owned_ || owned_ != owner_->owned_)) KyrSubdBlockThrowInternalError(0x2000d);
}

KyrSubdTrimGarbage* KyrSubdTrimGarbage::FindRecorded(const void* key) const {
  if (!table_ || !key) return nullptr;
  return static_cast<KyrSubdTrimGarbage*>(table_->LocateAssoc(const_cast<void*>(key)));
}

KyrSubdTrimVolumeEntry* KyrSubdTrimGarbage::GetOrCreateVolumeEntry(KyrVqVolume* volume) {
  if (!volume) return nullptr;
  if (KyrSubdTrimGarbage* found = FindRecorded(volume))
    return static_cast<KyrSubdTrimVolumeEntry*>(found);
  CheckRegistrable();
  auto* entry = new KyrSubdTrimVolumeEntry(volume);
  Register(entry, volume);
  return entry;
}

KyrSubdTrimVolumeEntry::KyrSubdTrimVolumeEntry(KyrVqVolume* volume)
    : volume_(volume), set_(new KyrAdaptiveHashTable(0)) {}

KyrSubdTrimVolumeEntry::~KyrSubdTrimVolumeEntry() {
  set_->RemoveAll();
  delete set_;
  set_ = nullptr;
  volume_ = nullptr;
}
