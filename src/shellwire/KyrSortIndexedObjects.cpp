#include "KyrSortIndexedObjects.h"

#include <cstdint>
#include <vector>

#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"

namespace {
uint32_t TagOf(const KyrIndexedObject& pair) {
  if (pair.object == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return static_cast<uint32_t>(pair.object->GetPersistentTag());
}

// Negative when `first` comes first: the greater tag, then the greater index.
int ComparePairs(const void* first, const void* second) {
  const auto& a = *static_cast<const KyrIndexedObject*>(first);
  const auto& b = *static_cast<const KyrIndexedObject*>(second);
  const uint32_t tagA = TagOf(a);
  const uint32_t tagB = TagOf(b);
  if (tagA != tagB) return tagA > tagB ? -1 : 1;
  if (a.index != b.index) return a.index > b.index ? -1 : 1;
  return 0;
}
}  // namespace

// The pairs are sorted through a collection of pointers to them, then copied in sorted order
// into a buffer and back over the array.
void KyrSortIndexedObjects(int count, KyrIndexedObject* pairs) {
  if (pairs == nullptr || count < 2) return;
  KyrRawCollPV pointers(count);
  for (int i = 0; i < count; ++i) pointers.Append(&pairs[i]);
  pointers.QuickSort(&ComparePairs);
  std::vector<KyrIndexedObject> sorted;
  sorted.reserve(count);
  for (int i = 1; i <= count; ++i) sorted.push_back(*static_cast<KyrIndexedObject*>(pointers[i]));
  for (int i = 0; i < count; ++i) pairs[i] = sorted[i];
}
