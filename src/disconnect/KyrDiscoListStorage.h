#pragma once

#include <cstddef>
#include <new>

#include "KyrOrxOutput.h"

// The storage of the engine's small lists (BasicList, KyrDiscoPairList): up to `N` elements in
// an inline buffer, more on the heap. A failure is told on the error output and leaves the list
// as it was, as the lists have always done; only the lists of this folder use it.

/// Writes `message` on the error output.
inline void DiscoListComplain(const char* message) {
  KyrOrxOutput::GetErr() << message << KyrOrxEndl;
}

/// Frees `storage` unless it is the inline buffer, and leaves it null.
template <class T, int N>
void DiscoListFreeStorage(T*& storage, T (&inlineBuffer)[N]) {
  if (storage && storage != inlineBuffer) delete[] storage;
  storage = nullptr;
}

/// Gives the list room for `n` elements, keeping the first of them: the inline buffer up to `N`,
/// a heap array (value-initialised when `kZeroFill`) beyond. A negative `n` or a failed
/// allocation is told under the name "BasicList::SetSize" and changes nothing.
template <bool kZeroFill, class T, int N>
void DiscoListSetSize(T*& storage, T (&inlineBuffer)[N], int& count, int& capacity, int n) {
  if (n < 0) {
    DiscoListComplain("ERROR: bad size argument, BasicList::SetSize");
    return;
  }
  if (n == 0) {
    DiscoListFreeStorage(storage, inlineBuffer);
    count = 0;
    capacity = 0;
    return;
  }
  T* fresh = inlineBuffer;
  if (n > N) {
    if constexpr (kZeroFill)
      fresh = new (std::nothrow) T[static_cast<std::size_t>(n)]();
    else
      fresh = new (std::nothrow) T[static_cast<std::size_t>(n)];
    if (!fresh) {
      DiscoListComplain("ERROR: bad allocation, BasicList::SetSize");
      return;
    }
  }
  capacity = n;
  if (count > n) count = n;
  if (fresh != storage) {
    for (int i = 0; i < count; ++i) fresh[i] = storage[i];
    DiscoListFreeStorage(storage, inlineBuffer);
    storage = fresh;
  }
}
