/*
 * Sorts a copy of the list's pointers with qsort and writes them back, passing the caller's
 * comparator through a file-level variable because qsort's callback takes no context argument.
 */
#include "KyrListOfKyrVqVertices.h"

#include <cstdlib>
#include <vector>

namespace {
int (*sCompare)(KyrVqVertex*, KyrVqVertex*) = nullptr;

int CompareSlots(const void* a, const void* b) {
  // qsort passes the addresses of two slots, so each is dereferenced once to reach the vertex
  // pointer.
  return sCompare(*static_cast<KyrVqVertex* const*>(a), *static_cast<KyrVqVertex* const*>(b));
}
}  // namespace

void KyrListOfKyrVqVertices::QuickSort(int (*compare)(KyrVqVertex*, KyrVqVertex*)) {
  const int n = Size();
  if (n < 2 || !compare) return;
  std::vector<KyrVqVertex*> entries(n);
  for (int i = 1; i <= n; ++i) entries[i - 1] = (*this)[i];
  sCompare = compare;
  std::qsort(entries.data(), entries.size(), sizeof(KyrVqVertex*), &CompareSlots);
  sCompare = nullptr;
  for (int i = 1; i <= n; ++i) (*this)[i] = entries[i - 1];
}
