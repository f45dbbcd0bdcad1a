#pragma once

#include <unordered_map>
#include <vector>

class KyrVqTopology;
struct KyrVqA_Lower;

/// The table of the lower cells of one orientation propagation, keyed by the lower cell's tag
/// (the number unique in its factory that the platform gives every object). It owns its records
/// and deletes them with itself. Iteration (At) follows the order of insertion.
class KyrVqA_LowerTable {
 public:
  KyrVqA_LowerTable() = default;
  KyrVqA_LowerTable(const KyrVqA_LowerTable&) = delete;
  KyrVqA_LowerTable& operator=(const KyrVqA_LowerTable&) = delete;
  /// Deletes every record.
  ~KyrVqA_LowerTable();

  /// The record kept under `tag`, null when none.
  KyrVqA_Lower* Find(int tag) const;
  /// The record kept under `tag`, made for `lower` (which may be null, see KyrVqA_Lower) and
  /// kept when there was none. Throws the platform's out-of-memory error when no record can be
  /// made.
  KyrVqA_Lower* FindOrInsert(int tag, KyrVqTopology* lower);
  /// Number of records.
  int Size() const { return static_cast<int>(order_.size()); }
  /// The record at `index` (from 0) in the order of insertion; null out of range.
  KyrVqA_Lower* At(int index) const;

 private:
  std::unordered_map<int, KyrVqA_Lower*> byTag_;
  std::vector<KyrVqA_Lower*> order_;
};
