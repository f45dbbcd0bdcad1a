#pragma once

class KyrVqTopology;

/// A list of topology pointers (not owned) with twelve inline slots: a list that grows past
/// them doubles its capacity and moves to the heap. Positions are 1-based; an access outside
/// 1..Size() raises the model's internal error 0x2000f (position out of range).
class KyrListOfKyrVqTopology {
 public:
  static constexpr int kInline = 12;

  KyrListOfKyrVqTopology() = default;
  KyrListOfKyrVqTopology(const KyrListOfKyrVqTopology& other);
  KyrListOfKyrVqTopology& operator=(const KyrListOfKyrVqTopology& other);
  ~KyrListOfKyrVqTopology();

  int Size() const { return size_; }
  int Capacity() const { return capacity_; }
  /// Whether the contents live on the heap.
  bool IsOnHeap() const { return data_ != inline_; }
  /// Appends `item` (null included).
  void Append(KyrVqTopology* item);
  /// The item at `position` (1..Size()).
  KyrVqTopology* operator[](int position) const;
  /// Replaces the item at `position` (1..Size()).
  void Set(int position, KyrVqTopology* item);
  /// The 1-based position of the first `item` at or after `from` (1-based), 0 when none.
  int Locate(KyrVqTopology* item, int from = 1) const;
  /// Empties the list; `backToInline` gives the heap storage back and returns to the inline
  /// slots, otherwise the storage is kept.
  void RemoveAll(bool backToInline = false);

 private:
  void CheckPosition(int position) const;

  int size_ = 0;
  int capacity_ = kInline;
  KyrVqTopology* inline_[kInline] = {};
  KyrVqTopology** data_ = inline_;
};
