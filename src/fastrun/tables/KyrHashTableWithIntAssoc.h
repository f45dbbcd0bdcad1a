#pragma once

#include <cstdint>
#include <unordered_map>

#include "KyrAdaptiveHashTable.h"
#include "KyrOrxPool.h"

/// A set of untyped pointers (not owned) in insertion order, each carrying one 32-bit integer
/// given when it was inserted. Positions, order and the refusal of null are those of
/// KyrAdaptiveHashTable; removing an element keeps the integers of the others.
///
/// Use this class's Insert, Remove and RemoveAll (they hide the table's own): they keep the
/// integers with the elements.
class KyrHashTableWithIntAssoc : public KyrAdaptiveHashTable {
 public:
  /// An empty table sized for about `initialSize` elements.
  explicit KyrHashTableWithIntAssoc(int initialSize = 0);
  ~KyrHashTableWithIntAssoc() override;

  /// Inserts `element` with `integer` when it is not there yet; an element already present keeps
  /// its first integer. When `isNew` is given it tells whether the element was added. Answers the
  /// element's 0-based position, -1 (and not new) for a null element.
  int Insert(void* element, int32_t integer, bool* isNew = nullptr);
  /// Inserts `element` with the integer 0 (see the form above); answers 1 when it was added.
  int Insert(void* element);
  /// The 0-based position of `element`, negative when it is absent; when it is present and
  /// `integer` is given, `*integer` receives its integer (left untouched otherwise).
  int LocateItem(void* element, int32_t* integer = nullptr) const;
  /// The integer of the element at 0-based `position`, 0 outside 0..Size()-1.
  int32_t GetIntegerAt(int position) const;
  /// Gives the present `element` the integer `integer`, keeping its position. Answers 1 when
  /// it was there, 0 (table unchanged) otherwise.
  int SetInteger(void* element, int32_t integer);
  /// Removes `element` and its integer. Answers 1 when it was there, 0 otherwise.
  int Remove(void* element);
  /// Empties the table.
  void RemoveAll();

  /// The smallest and the largest integer of the elements of `table`; both outputs are left
  /// untouched when the table is empty.
  static void GetIntegerRange(const KyrHashTableWithIntAssoc& table, int32_t& minimum,
                              int32_t& maximum);

  KYR_DECLARE_POOL();

 private:
  std::unordered_map<void*, int32_t> integers_;  // element -> its integer
};
