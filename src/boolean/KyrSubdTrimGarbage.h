#pragma once

#include <cstdint>

#include "KyrAdaptiveHashTable.h"
#include "KyrListPtrOf.h"

class KyrOrxHashTableWithAssoc;
class KyrSubdInterSkin;
class KyrSubdIntersectionSkin;
class KyrSubdSkinGroup;
class KyrSubdSkinTribe;
class KyrVqVolume;
class KyrSubdTrimVolumeEntry;

/// Common base of the body builder's temporary objects and, in its root, their registry.
///
/// Every object made through any object of a registry is appended to the root's owned list
/// and, when made for a key, entered into the root's table (key -> object); only the root
/// deletes them, in list order, when it dies. Serial numbers come from one process-wide
/// counter: set back to 0 once above 1,000,000,000, then incremented, so the first is 1.
/// Missing table or list, or a table created twice, raise the engine's internal error.
class KyrSubdTrimGarbage {
 public:
  KyrSubdTrimGarbage();
  virtual ~KyrSubdTrimGarbage();
  KyrSubdTrimGarbage(const KyrSubdTrimGarbage&) = delete;
  KyrSubdTrimGarbage& operator=(const KyrSubdTrimGarbage&) = delete;

  /// Creates the registry's table with `size` expected entries (a second table: 0x2000d).
  void CreateTable(int size);
  /// A new skin group of this registry.
  KyrSubdSkinGroup* CreateSkinGroup();
  /// A new skin tribe of this registry.
  KyrSubdSkinTribe* CreateSkinTribe();
  /// The inter-skin recorded for `skin`, made and recorded when missing; null for null.
  KyrSubdInterSkin* GetOrCreateInterSkin(KyrSubdIntersectionSkin* skin);
  /// The volume entry recorded for `volume`, made and recorded when missing; null for null.
  KyrSubdTrimVolumeEntry* GetOrCreateVolumeEntry(KyrVqVolume* volume);

  /// The object recorded under `key` (null when none, or without table).
  KyrSubdTrimGarbage* FindRecorded(const void* key) const;
  /// The shared table, null before CreateTable.
  KyrOrxHashTableWithAssoc* GetTable() const { return table_; }
  /// The owned list (null before the first creation), shared by all the registry's objects.
  const KyrListPtrOf<KyrSubdTrimGarbage>* GetOwnedList() const { return objects_; }
  /// The root of the registry; null for the root itself.
  KyrSubdTrimGarbage* GetOwner() const { return owner_; }
  /// The serial number written in the traces.
  int GetSerialNumber() const { return static_cast<int>(number_); }

 protected:
  /// Registers `object`, made through this object, under `key` (none when null).
  void Register(KyrSubdTrimGarbage* object, void* key);

 private:
  // Shared by every object of one registry; owned by the root. Objects are only made through
  // an object that sees the table, so the pointers copied at registration stay right.
  KyrOrxHashTableWithAssoc* table_ = nullptr;
  KyrListPtrOf<KyrSubdTrimGarbage>* objects_ = nullptr;
  KyrSubdTrimGarbage* owner_ = nullptr;
  uint32_t number_ = 0;
};

/// The same base under the name the skin records use.
using KyrSubdUnknown = KyrSubdTrimGarbage;

/// The registry's entry for one model volume: the volume and the set of skin groups linked to
/// it (insertion order).
class KyrSubdTrimVolumeEntry : public KyrSubdTrimGarbage {
 public:
  explicit KyrSubdTrimVolumeEntry(KyrVqVolume* volume) : volume_(volume) {}
  ~KyrSubdTrimVolumeEntry() override;
  KyrVqVolume* GetVolume() const { return volume_; }
  KyrAdaptiveHashTable& GetSet() { return set_; }

 private:
  KyrVqVolume* volume_ = nullptr;
  KyrAdaptiveHashTable set_{0};
};
