// The display-data records that cells keep for one body.

#include "KyrOrxVisuDataStored.h"

#include <cstdlib>
#include <cstring>

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"

KYR_DEFINE_POOL(KyrOrxEdgeVisuDataStored, kyrorxPoolTOPO, 50)
KYR_DEFINE_POOL(KyrOrxVertexVisuDataStored, kyrorxPoolTOPO, 50)
KYR_DEFINE_POOL(KyrOrxFaceVisuDataStored, kyrorxPoolTOPO, 50)

KyrOrxVisuDataStored::~KyrOrxVisuDataStored() { flags_ = 0; }

KyrOrxCellsVisuDataStored::~KyrOrxCellsVisuDataStored() { ClearElements(); }

void KyrOrxCellsVisuDataStored::ClearElements() {
  // storage_[0] is the address of an array only while bit 29 is set, so the flag must be read
  // before it is cleared. The array alone is freed, not the elements it points to.
  if (flags_ & kHeapArray) delete[] static_cast<void**>(storage_[0]);
  storage_[0] = storage_[1] = nullptr;
  // The remaining flag bits, such as the continuity answers, are kept.
  flags_ &= ~(kHeapArray | kCountMask);
}

void* KyrOrxCellsVisuDataStored::GetElement(int i) const {
  if (flags_ & kHeapArray) {
    if (i < 0 || i >= GetNbElements()) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    return static_cast<void**>(storage_[0])[i];
  }
  // Inline, the limit is the two words of storage and not the count: element 1 of a record with
  // one element reads as null.
  if (i < 0 || i > 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return storage_[i];
}

void* const* KyrOrxCellsVisuDataStored::GetElements() const {
  return (flags_ & kHeapArray) ? static_cast<void* const*>(storage_[0]) : storage_;
}

void KyrOrxCellsVisuDataStored::SetElements(int count, void* const* elements) {
  // The old array is freed before `elements` is read, so `elements` must not be this record's own
  // GetElements().
  ClearElements();
  if (count < 0) count = 0;
  if (count > 2) {
    auto* array = new (std::nothrow) void*[count];
    // When this throws, the record has already been emptied and holds a count of 0.
    if (!array) KYR_THROW(KyrOrxNoMoreMemory());
    std::memcpy(array, elements, sizeof(void*) * count);
    storage_[0] = array;
    flags_ |= kHeapArray;
  } else {
    for (int i = 0; i < count; ++i) storage_[i] = elements[i];
  }
  // ClearElements zeroed the count bits, so they can be or-ed in. Three elements give 3 << 11 =
  // 0x1800, next to bit 29 for the array.
  flags_ |= (static_cast<uint32_t>(count) << kCountShift) & kCountMask;
}

namespace {
// `record`, or the out-of-memory error when the pool had none to give.
template <class Record>
Record* Allocated(Record* record) {
  if (!record) KYR_THROW(KyrOrxNoMoreMemory());
  return record;
}

// True means the body was null and the report has been made, so the caller just returns null.
bool Reported(KyrVqBody* body) {
  if (body) return false;
  KyrOrxnull(__FILE__, __LINE__);
  return true;
}

// Records name their body by this tag and hold no pointer to it.
uint32_t TagOf(KyrVqBody* body) { return static_cast<uint32_t>(body->GetPersistentTag()); }
}  // namespace

KyrOrxEdgeVisuDataStored* KyrOrxEdgeVisuDataStored::Create(KyrVqBody* body) {
  if (Reported(body)) return nullptr;
  return Allocated(new KyrOrxEdgeVisuDataStored(TagOf(body), 0));
}

KyrOrxEdgeVisuDataStored* KyrOrxEdgeVisuDataStored::Copy() const {
  // The new record has empty storage; with bit 29 kept, GetElement would read through a null
  // array.
  return Allocated(new KyrOrxEdgeVisuDataStored(bodyTag_, flags_ & ~kHeapArray));
}

KyrOrxVertexVisuDataStored* KyrOrxVertexVisuDataStored::Create(KyrVqBody* body) {
  if (Reported(body)) return nullptr;
  return Allocated(new KyrOrxVertexVisuDataStored(TagOf(body), 0));
}

KyrOrxVertexVisuDataStored* KyrOrxVertexVisuDataStored::Copy() const {
  return Allocated(new KyrOrxVertexVisuDataStored(bodyTag_, flags_ & ~kHeapArray));
}

KyrOrxFaceVisuDataStored* KyrOrxFaceVisuDataStored::Create(KyrVqBody* body) {
  if (Reported(body)) return nullptr;
  return Allocated(new KyrOrxFaceVisuDataStored(TagOf(body), 2));
}

KyrOrxFaceVisuDataStored* KyrOrxFaceVisuDataStored::Copy() const {
  // A face record has no element storage, so its flags can be copied whole.
  return Allocated(new KyrOrxFaceVisuDataStored(bodyTag_, flags_));
}
