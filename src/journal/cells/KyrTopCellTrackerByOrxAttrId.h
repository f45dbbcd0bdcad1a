#pragma once

#include <memory>

#include "KyrListTypes.h"

class KyrCell;
class KyrCellHashTable;
class KyrOrxAttrId;
class KyrOrxCellTrackerImp;
class KyrSoftwareConfiguration;

/// Tells whether an output edge descends from an input edge carrying an attribute of a given
/// identifier, through a cell tracker made on the first query. Holds a reference on the
/// configuration and on every body; the journals (one per output body) are not owned and must
/// outlive the object.
class KyrTopCellTrackerByOrxAttrId {
 public:
  /// A new object; null entries of the lists are skipped and `inputBodies` itself is
  /// deduplicated. Null for a null configuration (after a null report).
  static KyrTopCellTrackerByOrxAttrId* CreateKyrTopCellTrackerByOrxAttrId(
      KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& inputBodies,
      const KyrListPtrKyrBody& outputBodies, const KyrListPtrKyrOrxJournal& journals,
      const KyrOrxAttrId* id);
  virtual ~KyrTopCellTrackerByOrxAttrId();
  KyrTopCellTrackerByOrxAttrId(const KyrTopCellTrackerByOrxAttrId&) = delete;
  KyrTopCellTrackerByOrxAttrId& operator=(const KyrTopCellTrackerByOrxAttrId&) = delete;

  /// Whether the edge `cell` has an ancestor edge carrying an attribute of the identifier.
  /// False for a null cell, without identifier, for another cell or when no tracker can be made.
  bool IsCellDescendantFromCellWithOrxAttrId(KyrCell* cell);
  /// Sorts every cell of `cells` into `descendants` or `others`; nothing when a table is null
  /// or there is no identifier.
  void RetrieveCellsDescendantFromCellWithOrxAttrId(KyrCellHashTable* cells,
                                                    KyrCellHashTable* descendants,
                                                    KyrCellHashTable* others);

 private:
  KyrTopCellTrackerByOrxAttrId() = default;
  KyrOrxCellTrackerImp* Tracker();

  KyrListPtrKyrBody inputs_;
  KyrListPtrKyrBody outputs_;
  KyrListPtrKyrOrxJournal journals_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  const KyrOrxAttrId* id_ = nullptr;
  std::unique_ptr<KyrOrxCellTrackerImp> tracker_;
  bool trackerTried_ = false;
};
