#pragma once

#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrOrxOutput;

/// A sort record: a key of one or more real values, compared value by value with a relative
/// tolerance, and the integer indices that say what the record stands for (never compared).
/// Lists of records (KyrListPtrKyrToSort) are sorted with Compare2Values, the key's first value
/// first.
class KyrToSort {
 public:
  KYR_DECLARE_POOL();

  KyrToSort(double value1, double value2, int index1, int index2);
  KyrToSort(const KyrRawColldouble& values, const KyrRawCollint& indices);
  KyrToSort(const KyrToSort& other) = default;
  KyrToSort& operator=(const KyrToSort& other) = default;
  virtual ~KyrToSort();

  /// The value and the index at `position` (from 1).
  double GetValue(int position) const { return values_[position]; }
  int GetIndex(int position) const { return indices_[position]; }

  /// 1 when the key of `a` is above that of `b`, -1 when below, 0 when they are equal within
  /// the relative tolerance, and 0 when either is null, they have keys of different lengths or
  /// no key.
  static int Compare2Values(KyrToSort* a, KyrToSort* b);

  /// "KyrToSort[", each value and each index followed by " ", "]" and a line end.
  void Dump(KyrOrxOutput& out) const;

 private:
  KyrRawColldouble values_;
  KyrRawCollint indices_;
};
