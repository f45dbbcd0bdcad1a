// The sort of keyed records: the records are not moved while they are compared; a list of
// pointers to them is sorted, then the records are copied back in that order through a buffer.

#include "KyrSubdSortKeyedRecords.h"

#include <algorithm>
#include <vector>

#include "KyrSubdInternalError.h"

void KyrSubdSortKeyedRecords(KyrSubdKeyedRecord* records, int count) {
  if (count < 0 || (count > 0 && !records)) KyrSubdBlockThrowInternalError();
  if (count < 2) return;
  std::vector<const KyrSubdKeyedRecord*> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = records + i;
  std::sort(order.begin(), order.end(),
            [](const KyrSubdKeyedRecord* a, const KyrSubdKeyedRecord* b) { return a->Key < b->Key; });
  std::vector<KyrSubdKeyedRecord> sorted;
  sorted.reserve(static_cast<size_t>(count));
  for (const KyrSubdKeyedRecord* record : order) sorted.push_back(*record);
  std::copy(sorted.begin(), sorted.end(), records);
}
