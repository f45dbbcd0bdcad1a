#pragma once

#include "KyrOrxHashTableWithAssoc.h"

class KyrVqTopology;

/// The table of a smart body duplicator from each input model object to its copy, in insertion
/// order. Both the key and the value of an entry hold a reference, taken when the pair is new;
/// destroying the table releases them, from the last entry to the first.
class KyrVqSmartAssociationTable {
 public:
  /// The table is sized for 128 pairs.
  KyrVqSmartAssociationTable();
  /// Releases the reference held on each key and each value, last entry first.
  ~KyrVqSmartAssociationTable();
  KyrVqSmartAssociationTable(const KyrVqSmartAssociationTable&) = delete;
  KyrVqSmartAssociationTable& operator=(const KyrVqSmartAssociationTable&) = delete;

  /// Records `copy` for `input` and answers 1 with a reference on both when the pair is new;
  /// answers 0 and changes nothing when `input` is null or has a copy already.
  int Insert(KyrVqTopology* input, KyrVqTopology* copy);
  /// The copy of `input`, null when none.
  KyrVqTopology* Find(const KyrVqTopology* input) const;
  /// Number of pairs.
  int Size() const { return table_.Size(); }
  /// The input object of the pair at 0-based `index` in insertion order (null out of range).
  KyrVqTopology* GetInput(int index) const;

 private:
  KyrOrxHashTableWithAssoc table_;
};
