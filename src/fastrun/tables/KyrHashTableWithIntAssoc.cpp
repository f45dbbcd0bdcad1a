/*
 * Pairs the base pointer set with a map from element to integer. The base decides membership and
 * position; the map is changed only after the base reports a real insertion or removal, so both
 * hold the same elements. It is keyed by pointer, not by position, so an integer stays with its
 * element when positions change.
 */
#include "KyrHashTableWithIntAssoc.h"

KYR_DEFINE_POOL(KyrHashTableWithIntAssoc, kyrorxPoolTEMP, 10)

KyrHashTableWithIntAssoc::KyrHashTableWithIntAssoc(int initialSize)
    : KyrAdaptiveHashTable(initialSize) {}

KyrHashTableWithIntAssoc::~KyrHashTableWithIntAssoc() = default;

int KyrHashTableWithIntAssoc::Insert(void* element, int32_t integer, bool* isNew) {
  const int added = element ? KyrAdaptiveHashTable::Insert(element) : 0;
  if (added) integers_[element] = integer;
  if (isNew) *isNew = added != 0;
  return element ? KeyLocate(element) : -1;
}

int KyrHashTableWithIntAssoc::Insert(void* element) {
  bool isNew = false;
  // Goes through the three-argument form so that the map gets an entry too; SetInteger would
  // refuse an element that has none.
  Insert(element, 0, &isNew);
  return isNew ? 1 : 0;
}

int KyrHashTableWithIntAssoc::LocateItem(void* element, int32_t* integer) const {
  const int position = element ? KeyLocate(element) : -1;
  if (position >= 0 && integer) {
    const auto found = integers_.find(element);
    *integer = found != integers_.end() ? found->second : 0;
  }
  return position;
}

int KyrHashTableWithIntAssoc::SetInteger(void* element, int32_t integer) {
  const auto found = integers_.find(element);
  if (found == integers_.end()) return 0;
  found->second = integer;
  return 1;
}

int32_t KyrHashTableWithIntAssoc::GetIntegerAt(int position) const {
  void* element = Get(position);
  if (!element) return 0;
  const auto found = integers_.find(element);
  return found != integers_.end() ? found->second : 0;
}

int KyrHashTableWithIntAssoc::Remove(void* element) {
  const int removed = KyrAdaptiveHashTable::Remove(element);
  if (removed) integers_.erase(element);
  return removed;
}

void KyrHashTableWithIntAssoc::RemoveAll() {
  KyrAdaptiveHashTable::RemoveAll();
  integers_.clear();
}

void KyrHashTableWithIntAssoc::GetIntegerRange(const KyrHashTableWithIntAssoc& table,
                                               int32_t& minimum, int32_t& maximum) {
  if (table.Size() == 0) return;
  // Starting from the first integer rather than 0 keeps the range exact: -7 and -3 give -7 to -3.
  int32_t low = table.GetIntegerAt(0);
  int32_t high = low;
  for (int i = 1; i < table.Size(); ++i) {
    const int32_t value = table.GetIntegerAt(i);
    if (value < low) low = value;
    if (value > high) high = value;
  }
  minimum = low;
  maximum = high;
}
