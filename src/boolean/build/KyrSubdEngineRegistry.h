#pragma once

#include "KyrListPtrOf.h"

class KyrAdaptiveHashTable;
class KyrOrxHashTableWithAssoc;
class KyrSubdInterSkin;
class KyrSubdIntersectionSkin;
class KyrSubdSkinGroup;
class KyrSubdSkinTribe;
class KyrSubdTrimVolumeEntry;
class KyrVqVolume;

/// The common base of the small data objects one boolean build makes (inter-skin data, volume
/// entries, skin groups, skin tribes) and, in its root object, the registry that owns them.
/// Every object made through any member of one registry is appended to the root's owned list
/// and, when made for a key, recorded under that key in the root's table; all of them see the
/// root's table and list, and only the root deletes anything (its destructor deletes every
/// object of the list in list order).
///
/// Serial numbers come from one process-wide counter: each new object takes the previous value
/// plus 1, or 1 when the previous value was above 1,000,000,000. The registry is not re-entrant
/// across threads.
///
/// Errors: creating a table twice, creating through an object that sees no table, or through a
/// non-root object whose list is not the root's raise the engine internal error 0x2000d.
class KyrSubdTrimGarbage {
 public:
  /// A root without table or list, with the next serial number.
  KyrSubdTrimGarbage();
  /// A non-root object only clears its references; the root deletes its table, then every
  /// object of its list in list order, then the list.
  virtual ~KyrSubdTrimGarbage();
  KyrSubdTrimGarbage(const KyrSubdTrimGarbage&) = delete;
  KyrSubdTrimGarbage& operator=(const KyrSubdTrimGarbage&) = delete;

  /// Creates the registry's table sized for `initialSize` keys; a table already made is the
  /// internal error.
  void CreateTable(int initialSize);
  /// A new skin group of this registry.
  KyrSubdSkinGroup* CreateSkinGroup();
  /// A new skin tribe of this registry.
  KyrSubdSkinTribe* CreateSkinTribe();
  /// The inter-skin data of `skin`, made and recorded on the first request; null for null.
  KyrSubdInterSkin* GetOrCreateInterSkin(KyrSubdIntersectionSkin* skin);
  /// The volume entry of `volume`, made and recorded on the first request; null for null.
  KyrSubdTrimVolumeEntry* GetOrCreateVolumeEntry(KyrVqVolume* volume);

  /// The object recorded under `key` (null when none, or without table).
  KyrSubdTrimGarbage* FindRecorded(const void* key) const;
  /// The registry's table (null before CreateTable), shared by all its objects.
  KyrOrxHashTableWithAssoc* GetTable() const { return table_; }
  /// The owned list (null before the first creation), shared by all the registry's objects.
  const KyrListPtrOf<KyrSubdTrimGarbage>* GetOwnedList() const { return owned_; }
  /// The root of the registry; null for the root itself.
  KyrSubdTrimGarbage* GetOwner() const { return owner_; }
  /// The serial number written in the traces.
  int GetSerialNumber() const { return serialNumber_; }

  /// Sets the process-wide serial counter (the next object takes `value` + 1, or 1 above
  /// 1,000,000,000); for tests of the numbering.
  static void SetSerialCounter(int value);

 protected:
  /// Registers `created` (made by the caller) as an object of this registry, under `key` when
  /// `key` is not null; answers `created`.
  KyrSubdTrimGarbage* Register(KyrSubdTrimGarbage* created, void* key);
  /// Raises the internal error when this object cannot register a new one (no table, or a
  /// non-root object whose list is not the root's); called before a new object is made.
  void CheckRegistrable() const;

 private:
  KyrOrxHashTableWithAssoc* table_ = nullptr;
  KyrListPtrOf<KyrSubdTrimGarbage>* owned_ = nullptr;
  KyrSubdTrimGarbage* owner_ = nullptr;
  int serialNumber_ = 0;
};

/// The entry of one model volume met by the build: the volume (its key) and a set that its
/// users fill.
class KyrSubdTrimVolumeEntry : public KyrSubdTrimGarbage {
 public:
  /// An entry for `volume` with an empty set.
  explicit KyrSubdTrimVolumeEntry(KyrVqVolume* volume);
  /// Empties the set and clears the key, then the base destructor.
  ~KyrSubdTrimVolumeEntry() override;

  /// The model volume of the entry.
  KyrVqVolume* GetVolume() const { return volume_; }
  /// The entry's set.
  KyrAdaptiveHashTable& GetSet() { return *set_; }

 private:
  KyrVqVolume* volume_ = nullptr;
  KyrAdaptiveHashTable* set_ = nullptr;
};
