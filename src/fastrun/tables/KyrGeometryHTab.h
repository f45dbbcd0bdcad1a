#pragma once

#include "KyrListTypes.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxPool.h"

class KyrGeometry;

/// A set of geometries (KyrGeometry pointers, neither owned nor referenced) in insertion order,
/// hashed by address: the typed geometry set of fast run over the platform's object table
/// (positions 0 to Size()-1, null never stored).
class KyrGeometryHTab : public KyrOrxObjectHashTable {
 public:
  /// An empty set sized for about `initialSize` geometries.
  explicit KyrGeometryHTab(int initialSize = 0);
  /// A set of the geometries of `geometries` in list order (duplicates and nulls are not
  /// stored), sized for twice the list.
  explicit KyrGeometryHTab(const KyrListPtrKyrGeometry& geometries);
  /// A set holding the geometries of `other` in its order.
  KyrGeometryHTab(const KyrGeometryHTab& other);
  /// Empties the set, then inserts the geometries of `other` in its order (self-assignment keeps
  /// the set).
  KyrGeometryHTab& operator=(const KyrGeometryHTab& other);
  ~KyrGeometryHTab() override;

  using KyrOrxObjectHashTable::Insert;
  using KyrOrxObjectHashTable::Remove;

  /// The type code the elements have: 1, any object.
  virtual unsigned int GetType() const;
  /// This set.
  virtual KyrGeometryHTab* GetAsGeometryHT();

  /// Inserts every geometry of `geometries`; answers how many were new.
  int Insert(const KyrListPtrKyrGeometry& geometries);
  /// Removes every geometry of `geometries`; answers how many were removed (0 at once when the
  /// set is empty).
  int Remove(const KyrListPtrKyrGeometry& geometries);

  KYR_DECLARE_POOL();
};
