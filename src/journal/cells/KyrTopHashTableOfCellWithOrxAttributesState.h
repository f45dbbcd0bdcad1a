#pragma once

#include <unordered_map>
#include <vector>

class KyrCell;
class KyrTopCellWithOrxAttributesState;

/// A table of attribute states keyed by the tag of their cell in its factory (a state without cell
/// has the key 0 and matches any cell). Iteration follows the order of insertion. Destroying the
/// table does not delete the states: their owner does (DeleteAll).
class KyrTopHashTableOfCellWithOrxAttributesState {
 public:
  /// An empty table sized for about `expectedSize` states (a hint only).
  explicit KyrTopHashTableOfCellWithOrxAttributesState(int expectedSize = 0);
  ~KyrTopHashTableOfCellWithOrxAttributesState() = default;

  /// Inserts `state`. Answers 1 when inserted, 0 when a state of the same key is there or for a
  /// null state.
  int Insert(KyrTopCellWithOrxAttributesState* state);
  /// The stored state of `cell`'s tag, or null.
  KyrTopCellWithOrxAttributesState* Locate(KyrCell* cell) const;
  /// The state of `cell`, created with every mask 0 and inserted when missing. Null for a null
  /// cell.
  KyrTopCellWithOrxAttributesState* LocateOrCreate(KyrCell* cell);
  /// The number of states.
  int Size() const { return static_cast<int>(order_.size()); }
  /// The state at 0-based `index` in insertion order, null outside the range.
  KyrTopCellWithOrxAttributesState* Get(int index) const;
  /// Deletes every state and empties the table.
  void DeleteAll();

 private:
  std::unordered_map<unsigned, KyrTopCellWithOrxAttributesState*> byTag_;
  std::vector<KyrTopCellWithOrxAttributesState*> order_;
};
