#pragma once

#include <cstdint>
#include <vector>

class KyrIOrxObject;

/// An array of public objects, each stored as its address with an orientation in the three
/// lowest bits (0 none, 1 positive, 2 negative). The array holds no reference on its objects.
/// Positions count from 1; a position out of range raises KyrOrxIndexOutOfRangeError.
class KyrOrxArrayOfOrientedObjects {
 public:
  KyrOrxArrayOfOrientedObjects() = default;

  /// Appends `object` with `orientation` (1, -1, anything else stored as none).
  void Append(KyrIOrxObject* object, short orientation = 0);
  /// Number of objects.
  int Size() const { return static_cast<int>(entries_.size()); }
  /// The stored value at `pos`: the address with the orientation bits.
  uintptr_t GetRaw(int pos) const;
  /// The object at `pos`, its three lowest bits cleared.
  KyrIOrxObject* GetObject(int pos) const;
  /// The orientation at `pos`: 1, -1 or 0 for none.
  short GetOrientation(int pos) const;

 private:
  std::vector<uintptr_t> entries_;
};
