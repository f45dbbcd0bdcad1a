#include "KyrSubdGarbageBlock.h"

#include <exception>
#include <new>

#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

const int32_t KyrSubdGarbageBlock::_BlockSize = 1000;

KyrSubdGarbageBlock::KyrSubdGarbageBlock() = default;

KyrSubdGarbageBlock::~KyrSubdGarbageBlock() { delete[] slots_; }

int KyrSubdGarbageBlock::Add(KyrSubdOccurence* occurrence) {
  if (!slots_) {
    slots_ = new (std::nothrow) KyrSubdOccurence*[_BlockSize]();
    if (!slots_) KyrSubdBlockThrowInternalError();
  }
  if (IsFull()) return 0;
  slots_[count_++] = occurrence;
  return 1;
}

KyrSubdGarbageBlock* KyrSubdGarbageBlock::SetNext(KyrSubdGarbageBlock* next) {
  KyrSubdGarbageBlock* previous = next_;
  next_ = next;
  return previous;
}

KyrSubdOccurence* KyrSubdGarbageBlock::Get(int index) const {
  if (!slots_ || index < 0 || index >= count_) return nullptr;
  return slots_[index];
}

// Deletes the most recent occurrences of the block, from slot n on, in the order in which they
// were collected. Each one runs its own clean-up before its virtual destructor. A clean-up that
// raises says the occurrence is still referred to (a model cell that lists it, a contents array
// that holds it): deleting it would leave that reference dangling, so it is left allocated, and
// the others still go, so that one such occurrence does not keep the rest of the block alive.
void KyrSubdGarbageBlock::Truncate(int n) {
  if (n >= count_) {
    count_ = n;
    return;
  }
  std::exception_ptr failed;
  for (int i = n; i < count_; ++i) {
    KyrSubdOccurence* occurrence = slots_[i];
    if (!occurrence) continue;
    slots_[i] = nullptr;
    try {
      occurrence->PreDeleteClean();
    } catch (...) {
      if (!failed) failed = std::current_exception();
      continue;
    }
    delete occurrence;
  }
  count_ = n;
  if (failed) std::rethrow_exception(failed);
}

void KyrSubdGarbageBlock::Clear() {
  while (next_) {
    KyrSubdGarbageBlock* behind = next_;
    next_ = behind->SetNext(nullptr);
    behind->Clear();
    delete behind;
  }
  delete[] slots_;
  slots_ = nullptr;
  count_ = 0;
}
