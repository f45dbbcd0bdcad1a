#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "CellTrackingDataInOut.h"

class KyrCell;

/// The table of the records of cell-tracking data, iterating in insertion order. Records are
/// keyed by the persistent tag of their tracked cell and equal when
/// CellTrackingDataInOut::IsEqual says so; the table owns them.
class KyrHashTabCellTrackingDataInOut {
 public:
  using Records = std::vector<std::unique_ptr<CellTrackingDataInOut>>;

  /// An empty table sized for `initialSize` records (a hint).
  explicit KyrHashTabCellTrackingDataInOut(int initialSize = 256);
  /// Frees every record.
  ~KyrHashTabCellTrackingDataInOut();
  KyrHashTabCellTrackingDataInOut(const KyrHashTabCellTrackingDataInOut&) = delete;
  KyrHashTabCellTrackingDataInOut& operator=(const KyrHashTabCellTrackingDataInOut&) = delete;

  /// The hash of a record: the persistent tag of its tracked cell (the factory tag when it was
  /// given none); 0 for a null record or tracked cell.
  static unsigned Hash(const CellTrackingDataInOut* record);
  /// 0 when both records are equal (CellTrackingDataInOut::IsEqual), 1 otherwise.
  static int Compare(const CellTrackingDataInOut* a, const CellTrackingDataInOut* b);

  /// Inserts `record` unless an equal one is stored (it is then freed): whether it was inserted.
  bool Insert(std::unique_ptr<CellTrackingDataInOut> record);
  /// The stored record equal to `probe`, null when none.
  CellTrackingDataInOut* Locate(const CellTrackingDataInOut& probe) const;
  /// Appends to `out`, in table order, every record whose tracked cell is `cell` itself.
  void CollectByTrackedCell(const KyrCell* cell,
                            std::vector<const CellTrackingDataInOut*>& out) const;
  /// Frees the records for which `remove` answers true; the others keep their order.
  template <class Predicate>
  void RemoveIf(Predicate remove) {
    Records kept;
    for (auto& record : records_)
      if (!remove(*record)) kept.push_back(std::move(record));
    Rebuild(std::move(kept));
  }
  /// Replaces the content by `records`, which must hold no two equal records.
  void Rebuild(Records records);
  /// Hands the records over in table order and leaves the table empty.
  Records TakeRecords();

  /// The number of records.
  int Size() const { return static_cast<int>(records_.size()); }
  /// The record at 0-based `index`, null out of range.
  const CellTrackingDataInOut* Get(int index) const;
  /// The records in table order.
  Records::const_iterator begin() const { return records_.begin(); }
  Records::const_iterator end() const { return records_.end(); }

 private:
  Records records_;
  std::unordered_multimap<unsigned, CellTrackingDataInOut*> byHash_;
};
