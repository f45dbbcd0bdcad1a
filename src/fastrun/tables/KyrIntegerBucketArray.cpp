/*
 * Sorts pointers into one bucket per integer of a range, addressing a bucket by its distance from
 * the minimum. Storage follows the width of the range, not the number of elements: the integers 0
 * and 1000000 alone need 1000001 slots.
 */
#include "KyrIntegerBucketArray.h"

#include <cstdint>

#include "KyrHashTableWithIntAssoc.h"
#include "KyrSubdInternalError.h"

KYR_DEFINE_POOL(KyrIntegerBucketArray, kyrorxPoolTEMP, 10)

KyrIntegerBucketArray::KyrIntegerBucketArray(int minimum, int count)
    : minimum_(minimum), slots_(static_cast<std::size_t>(count)) {}

KyrIntegerBucketArray::~KyrIntegerBucketArray() = default;

KyrIntegerBucketArray* KyrIntegerBucketArray::Create(int minimum, int maximum) {
  // Computed in 64 bits because the width of an int range may not fit an int. The range 3 to 7
  // gives 5 slots.
  const int64_t count = static_cast<int64_t>(maximum) - minimum + 1;
  if (count < 1 || count > INT32_MAX) KYR_THROW(KyrSubdInternalError(0x2000d));
  return new KyrIntegerBucketArray(minimum, static_cast<int>(count));
}

KyrIntegerBucketArray* KyrIntegerBucketArray::CreateFromIntAssoc(
    const KyrHashTableWithIntAssoc& table) {
  int32_t minimum = 0;
  int32_t maximum = 0;
  KyrHashTableWithIntAssoc::GetIntegerRange(table, minimum, maximum);
  KyrIntegerBucketArray* array = Create(minimum, maximum);
  // The range was taken from this same table, so each integer falls inside it and Add does not
  // throw.
  for (int i = 0; i < table.Size(); ++i) array->Add(table.GetIntegerAt(i), table.Get(i));
  return array;
}

void KyrIntegerBucketArray::Add(int integer, void* element) {
  // With minimum 3, the integer 5 goes to slot 2.
  const int64_t index = static_cast<int64_t>(integer) - minimum_;
  if (index < 0 || index >= static_cast<int64_t>(slots_.size())) {
    KYR_THROW(KyrSubdInternalError(0x2000d));
  }
  std::unique_ptr<KyrListPtrOf<void>>& slot = slots_[static_cast<std::size_t>(index)];
  if (!slot) {
    used_.Append(integer);
    slot = std::make_unique<KyrListPtrOf<void>>();
  }
  // No check for duplicates: an element added twice is listed twice.
  slot->Append(element);
}

const KyrListPtrOf<void>* KyrIntegerBucketArray::Get(int integer) const {
  const int64_t index = static_cast<int64_t>(integer) - minimum_;
  if (index < 0 || index >= static_cast<int64_t>(slots_.size())) return nullptr;
  return slots_[static_cast<std::size_t>(index)].get();
}

int KyrIntegerBucketArray::GetNbUsedIntegers() const { return used_.Size(); }

int KyrIntegerBucketArray::GetUsedInteger(int index) const { return used_[index]; }
