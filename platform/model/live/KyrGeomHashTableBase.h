#pragma once

#include <unordered_map>
#include <vector>

class KyrCellManifoldGroupHashTable;
class KyrCellManifoldHashTable;
class KyrDeclarativeManifoldHashTable;

/// The base of the typed hash tables of geometric objects (cell manifolds, cell-manifold groups,
/// declarative manifolds). An entry is an object pointer; the table is built on a hash key
/// function (the object's persistent tag, typically) and a compare function (0 for the same
/// entry). Entries keep their insertion order: positions run from 0 to Size() - 1, and a removal
/// closes the gap (later entries move down by one).
class KyrGeomHashTableBase {
 public:
  using HashKeyFunction = unsigned (*)(void* entry);
  using CompareFunction = int (*)(void* a, void* b);

  KyrGeomHashTableBase(int initialSize, HashKeyFunction hash, CompareFunction compare);
  KyrGeomHashTableBase(const KyrGeomHashTableBase&) = default;
  KyrGeomHashTableBase& operator=(const KyrGeomHashTableBase&) = default;
  virtual ~KyrGeomHashTableBase();

  /// The type identifier of the entries (0 in the base).
  virtual unsigned GetType() const { return 0; }
  /// The typed casts: the table itself in the class named, null otherwise.
  virtual KyrGeomHashTableBase* GetAsGeometryHT() { return this; }
  virtual KyrCellManifoldHashTable* GetAsCellManifoldHT() { return nullptr; }
  virtual KyrDeclarativeManifoldHashTable* GetAsDeclarativeHT() { return nullptr; }
  virtual KyrCellManifoldGroupHashTable* GetAsCMGroupHT() { return nullptr; }

  /// Adds `entry` at the end unless a same entry is stored or it is null: 1 when added, else 0.
  int Insert(void* entry);
  /// Inserts every entry of `other` in its order; how many were added.
  int Insert(const KyrGeomHashTableBase& other);
  /// Removes the stored entry that is the same as `entry`: 1 when one was there, else 0.
  int Remove(void* entry);
  /// Removes every entry of `other`; how many were removed.
  int Remove(const KyrGeomHashTableBase& other);
  /// The stored entry that is the same as `entry`, or null.
  void* Locate(void* entry) const;
  /// The position of the stored entry that is the same as `entry`, -1 when absent.
  int LocateReturnPos(void* entry) const;
  /// The first stored entry whose hash key is `key`, or null.
  void* KeyLocate(unsigned key) const;
  /// The entry at `position` (from 0); null out of range.
  void* Get(int position) const;
  /// The entry that follows the stored `entry`; the first entry for null; null after the last
  /// one or for an entry not stored.
  void* Next(void* entry) const;
  int Size() const { return static_cast<int>(entries_.size()); }
  void RemoveAll();

 private:
  HashKeyFunction hash_;
  CompareFunction compare_;
  std::vector<void*> entries_;
  std::unordered_multimap<unsigned, void*> byKey_;
};
