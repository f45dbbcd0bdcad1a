#pragma once

#include "BasicList.h"

/// The guarded set of the cell disconnection: a basic list of elements with one walk cursor
/// (-1000 when no walk is open). Opening a walk while one is open is reported on the trace output
/// ("Set.h, origin of problem: <origin>" when the open walk recorded an origin, then the warning
/// "Set.h: Warning: possible nested loop bug") and restarts the walk.
class KyrDiscoSet {
 public:
  static constexpr int kNoWalk = -1000;

  KyrDiscoSet() = default;

  /// Opens a walk; `origin` (may be null) names the walk in the nested-walk report.
  void BeginWalk(const char* origin = nullptr);
  /// The next element of the walk; at the end the walk closes and null is answered.
  void* Next();
  /// Closes the walk.
  void EndWalk() {
    cursor_ = kNoWalk;
    origin_ = nullptr;
  }
  /// Whether a walk is open.
  bool IsWalking() const { return cursor_ != kNoWalk; }
  /// The walk cursor (kNoWalk when none).
  int GetCursor() const { return cursor_; }

  /// The elements.
  const BasicList& Elements() const { return elements_; }
  int Size() const { return elements_.Size(); }
  void* operator[](int position) const { return elements_[position]; }
  void Append(void* element) { elements_.Append(element); }
  int AppendUnique(void* element) { return elements_.AppendUnique(element); }
  int Locate(const void* element) const { return elements_.Locate(element); }
  /// Removes `element` and answers its former position (-1 when absent); an element removed
  /// before the cursor moves the cursor back by one, so that the open walk neither skips nor
  /// repeats an element.
  int Remove(const void* element);

 private:
  int cursor_ = kNoWalk;
  BasicList elements_;
  const char* origin_ = nullptr;
};
