#include <utility>

#include "KyrRawColl.h"

namespace {
// Hoare partition over [low, high] (1-based positions); the indices are bounded explicitly so
// that an inconsistent comparison cannot walk past the range.
void Sort(KyrRawCollPV& values, int low, int high, int (*compare)(const void*, const void*)) {
  while (low < high) {
    void* pivot = values[low + (high - low) / 2];
    int i = low;
    int j = high;
    while (i <= j) {
      while (i < high && compare(values[i], pivot) < 0) ++i;
      while (j > low && compare(values[j], pivot) > 0) --j;
      if (i <= j) {
        std::swap(values[i], values[j]);
        ++i;
        --j;
      }
    }
    // Recurse into the smaller side, loop on the larger one: the depth stays logarithmic.
    if (j - low < high - i) {
      if (low < j) Sort(values, low, j, compare);
      low = i;
    } else {
      if (i < high) Sort(values, i, high, compare);
      high = j;
    }
  }
}
}  // namespace

void KyrRawCollPV::QuickSort(int (*compare)(const void* first, const void* second)) {
  if (compare == nullptr || Size() < 2) return;
  Sort(*this, 1, Size(), compare);
}
