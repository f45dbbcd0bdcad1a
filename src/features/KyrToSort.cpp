/*
 * Orders records by their real-number key, walking it from the first value until a pair differs by
 * more than a tolerance scaled to its size; the integer indices ride along and show up in the dump
 * but play no part in the order.
 */
#include "KyrToSort.h"

#include <algorithm>
#include <cmath>

#include "KyrGetDefaultTolerance.h"
#include "KyrOrxOutput.h"
#include "KyrTolerance.h"

KYR_DEFINE_POOL(KyrToSort, kyrorxPoolTEMP, 4)

KyrToSort::KyrToSort(double value1, double value2, int index1, int index2) {
  values_.Append(value1);
  values_.Append(value2);
  indices_.Append(index1);
  indices_.Append(index2);
}

KyrToSort::KyrToSort(const KyrRawColldouble& values, const KyrRawCollint& indices)
    : values_(values), indices_(indices) {}

KyrToSort::~KyrToSort() {
  values_.RemoveAll();
  indices_.RemoveAll();
}

int KyrToSort::Compare2Values(KyrToSort* a, KyrToSort* b) {
  if (!a || !b) return 0;
  const int count = a->values_.Size();
  if (count == 0 || count != b->values_.Size()) return 0;
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  for (int i = 1; i <= count; ++i) {
    const double x = a->values_[i];
    const double y = b->values_[i];
    // The added 1.0 keeps the tolerance from shrinking to nothing near zero: for 0 and 0 it is
    // epsilon, for 99 and 50 it is 100 epsilon.
    const double tolerance = (std::max(std::fabs(x), std::fabs(y)) + 1.0) * epsilon;
    if (x > y + tolerance) return 1;
    if (y - tolerance > x) return -1;
  }
  return 0;
}

void KyrToSort::Dump(KyrOrxOutput& out) const {
  out << "KyrToSort[";
  for (int i = 1; i <= values_.Size(); ++i) out << values_[i] << " ";
  for (int i = 1; i <= indices_.Size(); ++i) out << indices_[i] << " ";
  out << "]" << "\n";
}
