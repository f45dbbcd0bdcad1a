#pragma once

#include "KyrPAD_Types.h"

class KyrAdaptiveHashTable;
class KyrTopology;

/// The tables of one kind of topology in a persistent/appeared/disappeared analysis (KyrPAD):
/// the two working tables of objects not yet classified (old and new side) and the three
/// result tables. Every table is created on first use with the record's size estimate as
/// capacity, owned by the record and destroyed by Reset() and by the destructor. Objects are
/// the public interfaces (KyrTopology), keyed by address.
class PAD_HTablesOfTopologies {
 public:
  /// An empty record of kind `type`; the domain flag follows from the kind (1 for kinds 2, 3,
  /// 5, 6, 8 and 10).
  explicit PAD_HTablesOfTopologies(KyrPAD_TopologyType type = KyrPAD_Vertex);
  /// Destroys the owned tables.
  ~PAD_HTablesOfTopologies();
  PAD_HTablesOfTopologies(const PAD_HTablesOfTopologies&) = delete;
  PAD_HTablesOfTopologies& operator=(const PAD_HTablesOfTopologies&) = delete;

  /// Destroys the five tables and sets the estimate back to 0 (the kind and flag stay).
  void Reset();
  /// Sets the kind (and the domain flag that goes with it).
  void SetType(KyrPAD_TopologyType type);

  /// Inserts `object` for `comparison`: -1 into the old working table, 1 into the new working
  /// table, 0 into persistent (another value is a null report and uses persistent). The table
  /// is created when absent. Nothing for a null object.
  void Insert(int comparison, KyrTopology* object);

  /// Classifies the working tables: an old object also in the new table becomes persistent,
  /// else (unless already persistent) disappeared; what is left of the new table becomes
  /// appeared unless persistent. Both working tables are destroyed. Nothing when both are
  /// absent.
  void Treat();

  /// Inserts into `target` the sub-objects of `object` of the target's kind, for the class in
  /// which `object` lies in `source` (searched disappeared, persistent, appeared): the cells of
  /// a domain (when their kind is the target's), the domains of a cell, or the end vertices of
  /// an edge when `target` is a vertex record. With `wanted` given, only that sub-object is
  /// inserted and the search stops there. Answers -1 for a null object or target, 0 when
  /// `object` is in none of the result tables of `source`, 1 when found but nothing was
  /// inserted, 2 when something was inserted.
  static int ExpandElement(const PAD_HTablesOfTopologies* source, KyrTopology* object,
                           PAD_HTablesOfTopologies* target, KyrTopology* wanted = nullptr);

  /// Adds the persistent, appeared and disappeared objects of `other` into this record's
  /// tables of the same class. Only between records of the same kind (else a null report and
  /// nothing).
  void AddResults(const PAD_HTablesOfTopologies& other);

  /// The table of class `comparison` (-1, 0 or 1), or null when absent or another class.
  KyrAdaptiveHashTable* GetResultTable(int comparison) const;

  KyrAdaptiveHashTable* oldWorking_ = nullptr;   ///< old side, not yet classified
  KyrAdaptiveHashTable* newWorking_ = nullptr;   ///< new side, not yet classified
  KyrAdaptiveHashTable* persistent_ = nullptr;   ///< objects of both states
  KyrAdaptiveHashTable* appeared_ = nullptr;     ///< objects of the new state only
  KyrAdaptiveHashTable* disappeared_ = nullptr;  ///< objects of the old state only
  int estimate_ = 0;  ///< initial capacity of a table created later (0 when not positive)
  KyrPAD_TopologyType type_ = KyrPAD_Vertex;  ///< the kind of the objects held
  unsigned char isDomain_ = 0;                ///< 1 for the kinds of domains
};
