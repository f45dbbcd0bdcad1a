#pragma once

#include "KyrOrxHashTable.h"
#include "KyrOrxPool.h"

class KyrVqTopology;

/// A set of topology objects of the model (not owned, not referenced), keyed by their
/// persistent tag: Hash gives an object's bucket key, and two entries are the same only when
/// they are the same object, so objects that share a tag (every object carries tag 0 until it
/// is given one) are distinct entries. Order, positions and the refusal of null are those of
/// KyrOrxHashTable: the table iterates in insertion order. Instances come from the pool
/// "KyrVqTopologyHashTable" of the temporary family. The face-confusion checks and the
/// expansion of volumes to skins collect cells in it.
class KyrVqTopologyHashTable : public KyrOrxHashTable {
 public:
  /// An empty table sized for about `initialSize` objects.
  explicit KyrVqTopologyHashTable(int initialSize);
  /// Releases the base table; the objects stay.
  ~KyrVqTopologyHashTable() override;
  KyrVqTopologyHashTable(const KyrVqTopologyHashTable&) = delete;
  KyrVqTopologyHashTable& operator=(const KyrVqTopologyHashTable&) = delete;

  /// Adds `object` at the end of the table order and answers the base's result: 1 when it was
  /// added, 0 when it was there already. A null object goes to the null report and gives 0.
  int Insert(KyrVqTopology* object);

  /// The bucket key of `object`: its persistent tag (0 for null).
  static unsigned int Hash(const KyrVqTopology* object);
  /// Whether `a` and `b` are the same entry: the same object.
  static bool IsSameEntry(const KyrVqTopology* a, const KyrVqTopology* b) { return a == b; }

  KYR_DECLARE_POOL();
};
