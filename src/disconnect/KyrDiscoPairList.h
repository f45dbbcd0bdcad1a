#pragma once

/// The list of {element, multiplicity} pairs behind the disco-skin bag. Up to ten pairs live
/// inside the list; growth doubles from 10. Misuse is written on the platform's error output:
/// "ERROR: bad size argument, BasicList::SetSize", "ERROR: bad allocation, BasicList::SetSize",
/// "ERROR: BasicList::RemoveByIndex, bad index or empty loop".
class KyrDiscoPairList {
 public:
  struct Pair {
    void* element = nullptr;
    int multiplicity = 0;
  };

  KyrDiscoPairList() = default;
  ~KyrDiscoPairList();
  KyrDiscoPairList(const KyrDiscoPairList&) = delete;
  KyrDiscoPairList& operator=(const KyrDiscoPairList&) = delete;

  int Size() const { return count_; }
  int Capacity() const { return capacity_; }
  /// Whether the pairs are held inside the list.
  bool IsInline() const { return storage_ == inline_ || storage_ == nullptr; }

  /// Appends `pair`, growing the storage when full.
  void Append(const Pair& pair);
  /// Sets the capacity to `n` (0 frees the storage; the count is cut to `n`).
  void SetSize(int n);
  /// A copy of the pair at `position`; {null, 0} outside the list.
  Pair At(int position) const;
  /// The pair at `position`; outside the list a shared pair (one per thread) reset to {null, 0}.
  Pair& Ref(int position);
  /// The position of the first pair holding `element`, -1 when absent.
  int Locate(const void* element) const;
  /// Removes and answers the pair at `position`; {null, 1} (with a message) outside the list.
  Pair RemoveByIndex(int position);
  /// 1 when every element of this list occurs in `other` (1 when this list is empty).
  int IsIncludedIn(const KyrDiscoPairList& other) const;

 private:
  static constexpr int kInline = 10;
  void FreeStorage();

  int count_ = 0;
  int capacity_ = 0;
  Pair* storage_ = nullptr;
  Pair inline_[kInline] = {};
};
