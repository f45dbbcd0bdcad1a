#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "KyrOrxPool.h"
#include "KyrSubdInternalError.h"

/// Raises the misuse error of the engine's typed arrays: the model's internal error
/// KyrTopObjInternalError with code 0x20009. Never returns. Every test that raises it comes
/// before any change, so an array that raises it is left as it was.
[[noreturn]] void KyrSubdArrayThrow();

/// How an inline-block array treats its sized constructor and its copies.
enum class KyrSubdArrayFlavour {
  /// A negative size raises the array error; the size is otherwise unused (capacity N);
  /// copy and assignment raise the array error (0x20009).
  kStandard,
  /// The two occurrence arrays: the size is not tested and becomes the capacity from which the
  /// first growth starts; copy and assignment raise the engine internal error 0x20002.
  kOccurrence
};

namespace KyrSubdArrayDetail {
/// Raw byte storage of the arrays' heap buffers and temporary buffers: `bytes` zeroed bytes
/// (at least one). Raises the platform's out-of-memory error when none can be had.
void* BytesNew(std::size_t bytes);
/// Gives back storage obtained from BytesNew.
void BytesDel(void* p);

// The element moves that the two array templates share. `Array` is either template: what is
// used of it is its count, its element storage and its store accessor, which grows the storage
// and raises the count.

/// Index of the first (with `fromEnd`, the last) of the `count` elements at `data` equal to
/// `x`, -1 when there is none.
template <class T>
int IndexOf(const T* data, int count, T x, bool fromEnd) {
  if (fromEnd) {
    for (int i = count - 1; i >= 0; --i)
      if (data[i] == x) return i;
    return -1;
  }
  if (count <= 0) return -1;
  // The library's search (unrolled) finds the same first element as a plain walk.
  const T* found = std::find(data, data + count, x);
  return found == data + count ? -1 : static_cast<int>(found - data);
}
/// Moves the elements after index `k` of the `count` elements at `data` down by one over it.
template <class T>
void CloseGapAt(T* data, int count, int k) {
  if (k != count - 1) std::memmove(data + k, data + k + 1, sizeof(T) * (count - k - 1));
}
/// Moves the first `k` (at least 1) of the `count` elements at `data` to the end, in their
/// order.
template <class T>
void RotateLeft(T* data, int count, int k) {
  T* saved = static_cast<T*>(BytesNew(sizeof(T) * k));
  std::memcpy(saved, data, sizeof(T) * k);
  std::memmove(data, data + k, sizeof(T) * (count - k));
  std::memcpy(data + count - k, saved, sizeof(T) * k);
  BytesDel(saved);
}
/// Adds the elements of `other` after those of `array` or, with `inFront`, before them;
/// nothing when it is empty. `other` may be `array` itself, which then doubles.
template <class Array>
void AddAll(Array& array, const Array& other, bool inFront) {
  using T = typename Array::Element;
  const int n = other.GetCount();
  const int c = array.GetCount();
  if (n == 0) return;
  array[c + n - 1];  // grows the storage and sets the count to c+n
  T* data = array.Data();
  const bool itself = &other == &array;
  if (inFront) {
    std::memmove(data + n, data, sizeof(T) * c);
    std::memmove(data, itself ? data + n : other.Data(), sizeof(T) * n);
  } else {
    std::memmove(data + c, itself ? data : other.Data(), sizeof(T) * n);
  }
}
/// Replaces the element at `k` (0 to count-1) of `array` by the `n` (at least 1) elements at
/// `items`, which may lie in the array's own storage.
template <class Array>
void ReplaceAtByMany(Array& array, int k, const typename Array::Element* items, int n) {
  using T = typename Array::Element;
  const int c = array.GetCount();
  T* saved = static_cast<T*>(BytesNew(sizeof(T) * n));
  std::memcpy(saved, items, sizeof(T) * n);
  array[c + n - 2];
  T* data = array.Data();
  std::memmove(data + k + n, data + k + 1, sizeof(T) * (c - k - 1));
  std::memcpy(data + k, saved, sizeof(T) * n);
  BytesDel(saved);
}
/// Inserts `x` at index `i` (at least 0) of `array`, the following elements moving up by one;
/// an index at or past the count stores `x` there through the store accessor.
template <class Array>
void InsertAt(Array& array, int i, typename Array::Element x) {
  using T = typename Array::Element;
  const int c = array.GetCount();
  array[c];
  if (c - i > 0) {
    T* data = array.Data();
    std::memmove(data + i + 1, data + i, sizeof(T) * (c - i));
    data[i] = x;
  } else {
    array[i] = x;
  }
}
}  // namespace KyrSubdArrayDetail

/// The engine's inline-block typed array of trivially copyable elements `T`: a block of `N`
/// slots inside the object, used while every index stored is below N, then a heap buffer that
/// grows by the class limit `Limit` (see the store accessor). The array never owns what its
/// pointers designate. `Self` is the typed class built on it: it gives the pool tag of the class
/// (`Self::kPoolName`) and is the type that Concat and the like answer.
///
/// Misuse (a negative index, a read outside 0 to count-1, a copy) raises KyrSubdArrayThrow
/// (or the engine internal error 0x20002 for the occurrence flavour's copies) before any change.
template <class T, int N, int Limit, class Self,
          KyrSubdArrayFlavour Flavour = KyrSubdArrayFlavour::kStandard>
class KyrSubdInlineArray {
  static_assert(std::is_trivially_copyable_v<T>, "array elements are copied bytewise");
  static_assert(N > 0 && Limit > 0, "inline block and limit are positive");

 public:
  /// This template, as the typed classes name it.
  using ArrayBase = KyrSubdInlineArray;
  /// The element type.
  using Element = T;
  /// The growth limit of the class: below it a growth at least doubles the capacity, from it on
  /// each growth leaves `_Limit` free slots past the index stored.
  static constexpr int32_t _Limit = Limit;
  /// Number of inline slots.
  static constexpr int kInlineSlots = N;
  /// Comparison of two elements given by address, as the standard library's qsort takes it.
  using Compare = int (*)(const void*, const void*);

  /// An empty array (count 0, no heap buffer, zero inline block) with capacity N. A negative
  /// `size` raises the array error. The occurrence flavour does not test `size` and keeps it as
  /// the capacity from which the first growth starts.
  explicit KyrSubdInlineArray(int size = 0) {
    if constexpr (Flavour == KyrSubdArrayFlavour::kStandard) {
      if (size < 0) KyrSubdArrayThrow();
      capacity_ = N;
    } else {
      capacity_ = size;
    }
  }
  /// Frees the heap buffer, if any.
  ~KyrSubdInlineArray() { FreeHeap(); }
  /// Raises the array error (0x20009), or the engine internal error 0x20002 for the occurrence
  /// flavour: engine arrays are handed on by reference, never copied.
  KyrSubdInlineArray(const KyrSubdInlineArray&) { RaiseCopy(); }
  /// Raises like the copy constructor; the target is unchanged.
  KyrSubdInlineArray& operator=(const KyrSubdInlineArray&) { RaiseCopy(); }

  /// Store accessor: slot `i` for writing. Raises the count to i+1 when i is past the last
  /// element and grows the storage as needed; a negative `i` raises the array error.
  T& operator[](int i) {
    if (i < 0) KyrSubdArrayThrow();
    T* slot = Slot(i);
    if (i >= count_) count_ = i + 1;
    return *slot;
  }
  /// Read accessor: slot `i`; `i` outside 0 to count-1 raises the array error.
  const T& operator[](int i) const {
    if (i < 0 || i >= count_) KyrSubdArrayThrow();
    return Data()[i];
  }
  /// Appends `x` (the store accessor at index count).
  void Add(T x) { (*this)[count_] = x; }
  /// Number of elements in use.
  int GetCount() const { return count_; }
  /// The capacity while a heap buffer exists, N otherwise.
  int GetSize() const { return heap_ ? capacity_ : N; }
  /// Address of the first element (heap buffer if any, else the inline block).
  T* Data() { return heap_ ? heap_ + Front() : inline_; }
  /// The same, read only.
  const T* Data() const { return heap_ ? heap_ + Front() : inline_; }
  /// Whether the elements live in a heap buffer.
  bool HasHeapBuffer() const { return heap_ != nullptr; }

  /// Appends the elements of `other`; nothing when it is empty. Answers the array itself.
  /// Appending the array to itself doubles it.
  Self& Concat(const KyrSubdInlineArray& other) {
    KyrSubdArrayDetail::AddAll(*this, other, false);
    return AsSelf();
  }
  /// Puts the elements of `other` in front of the own ones; nothing when it is empty. Answers
  /// the array itself. Putting the array in front of itself doubles it.
  Self& ConcatBefore(const KyrSubdInlineArray& other) {
    KyrSubdArrayDetail::AddAll(*this, other, true);
    return AsSelf();
  }
  /// Index of the first element equal to `x`, -1 when there is none.
  int Find(T x) const { return KyrSubdArrayDetail::IndexOf(Data(), count_, x, false); }
  /// Index of the last element equal to `x`, -1 when there is none.
  int FindLast(T x) const { return KyrSubdArrayDetail::IndexOf(Data(), count_, x, true); }
  /// Index of the first element equal to `x`; when there is none, `x` is appended and the
  /// answer is -1 (not the new index).
  int FindOrAdd(T x) {
    const int k = Find(x);
    if (k < 0) Add(x);
    return k;
  }
  /// Replaces the first element equal to `x` by the `n` elements at `items` and answers its
  /// index; -1, with the array unchanged, when `x` is absent. Fewer than one item (or null
  /// items) raises the array error, array unchanged.
  int FindAndInsert(T x, const T* items, int n) {
    if (n < 1 || !items) KyrSubdArrayThrow();
    const int k = Find(x);
    if (k < 0) return -1;
    KyrSubdArrayDetail::ReplaceAtByMany(*this, k, items, n);
    return k;
  }
  /// Inserts `x` at index `i`, the following elements moving up by one; an index at or past
  /// the count stores `x` there through the store accessor. A negative `i` raises the array
  /// error, array unchanged.
  void InsertByIndex(int i, T x) {
    if (i < 0) KyrSubdArrayThrow();
    KyrSubdArrayDetail::InsertAt(*this, i, x);
  }
  /// Removes the first element equal to `x`, the following ones moving down; answers its
  /// former index, -1 when absent.
  int Remove(T x) {
    const int k = Find(x);
    if (k >= 0) EraseAt(k);
    return k;
  }
  /// Removes the element at `i`; `i` outside 0 to count-1 raises the array error.
  void RemoveByIndex(int i) {
    if (i < 0 || i >= count_) KyrSubdArrayThrow();
    EraseAt(i);
  }
  /// Keeps the first `i` elements (nothing on an empty array). An index below 0 or above the
  /// count raises the array error, array unchanged.
  void RemoveAllFrom(int i) {
    if (i < 0 || i > count_) KyrSubdArrayThrow();
    if (count_ != 0) count_ = i;
  }
  /// Rotates the array so that the first element equal to `x` comes first, the elements
  /// before it going, in their order, to the end. Answers the former index of `x` (0 when it
  /// was first, -1 when absent; no change in both cases).
  int Reorder(T x) {
    const int k = Find(x);
    if (k >= 1) KyrSubdArrayDetail::RotateLeft(Data(), count_, k);
    return k;
  }
  /// Frees the heap buffer, sets capacity and count to 0 and zeroes the inline block. The
  /// argument is not used.
  void Reset(int = 0) {
    FreeHeap();
    capacity_ = 0;
    count_ = 0;
    std::memset(static_cast<void*>(inline_), 0, sizeof inline_);
  }
  /// Sorts the elements in place with the standard library's qsort and `compare`.
  void Sort(Compare compare) {
    if (count_ > 1) std::qsort(Data(), static_cast<std::size_t>(count_), sizeof(T), compare);
  }
  /// Size of the array object itself (inline block and bookkeeping).
  std::size_t GetStaticMemoryBytes() const { return sizeof(Self); }
  /// Capacity times element size while a heap buffer exists, 0 otherwise.
  std::size_t GetDynamicMemoryBytes() const {
    return heap_ ? static_cast<std::size_t>(capacity_) * sizeof(T) : 0;
  }
  /// The sum of the two.
  std::size_t GetEstimatedMemoryBytes() const {
    return GetStaticMemoryBytes() + GetDynamicMemoryBytes();
  }

  /// Pooled allocation from the TOPO family, 100 objects a block, tagged with the class name;
  /// null when the pool has no memory (no object is then constructed).
  static void* operator new(std::size_t size) noexcept {
    return kyrorxnew(poolHandle_, size, 100, Self::kPoolName, kyrorxPoolTOPO, nullptr);
  }
  /// Gives the object's memory back to its class pool.
  static void operator delete(void* p) { kyrorxdel(poolHandle_, Self::kPoolName, p); }

 private:
  [[noreturn]] static void RaiseCopy() {
    if constexpr (Flavour == KyrSubdArrayFlavour::kStandard) {
      KyrSubdArrayThrow();
    } else {
      KyrSubdBlockThrowInternalError(0x20002);
    }
  }
  Self& AsSelf() { return static_cast<Self&>(*this); }
  void FreeHeap() {
    if (heap_) KyrSubdArrayDetail::BytesDel(heap_);
    heap_ = nullptr;
    SetFront(0);
  }
  // The occurrence arrays hold the contents of containers, which are often emptied from the
  // front one element at a time: their heap buffer may keep free slots before the first
  // element (`front_`), so that a removal near the front moves the elements before it instead
  // of those after it. The buffer is closed up again before any store that would reach past its
  // end, so that capacity, growth and the slots met from then on are those of a buffer that
  // never had free slots in front.
  static constexpr bool kFrontGap = Flavour == KyrSubdArrayFlavour::kOccurrence;
  int Front() const {
    if constexpr (kFrontGap) {
      return front_;
    } else {
      return 0;
    }
  }
  void SetFront(int front) {
    if constexpr (kFrontGap) front_ = front;
  }
  // Slot i (i >= 0), growing the storage as the class rule says.
  T* Slot(int i) {
    if constexpr (kFrontGap) {
      if (heap_ && front_ > 0) {
        if (i + front_ < capacity_) return heap_ + front_ + i;
        std::memmove(heap_, heap_ + front_, sizeof(T) * count_);
        front_ = 0;
      }
    }
    if (!heap_) {
      if (i < N) return inline_ + i;
      int capacity = capacity_ + N;
      if (i >= capacity) capacity = i + N;
      T* buffer = Allocate(capacity);
      std::memcpy(buffer, inline_, sizeof(T) * N);
      heap_ = buffer;
      capacity_ = capacity;
      return heap_ + i;
    }
    if (i < capacity_) return heap_ + i;
    const int capacity = (i < Limit) ? capacity_ + i : Limit + i;
    T* buffer = Allocate(capacity);
    std::memcpy(buffer, heap_, sizeof(T) * capacity_);
    KyrSubdArrayDetail::BytesDel(heap_);
    heap_ = buffer;
    capacity_ = capacity;
    return heap_ + i;
  }
  static T* Allocate(int slots) {
    return static_cast<T*>(
        KyrSubdArrayDetail::BytesNew(sizeof(T) * static_cast<std::size_t>(slots)));
  }
  void EraseAt(int k) {
    if constexpr (kFrontGap) {
      // Nearer the front: the elements before k move up by one and the gap in front grows.
      if (heap_ && k < count_ - 1 - k) {
        T* data = heap_ + front_;
        if (k > 0) std::memmove(data + 1, data, sizeof(T) * k);
        ++front_;
        --count_;
        return;
      }
    }
    KyrSubdArrayDetail::CloseGapAt(Data(), count_, k);
    if (--count_ == 0) SetFront(0);
  }

  struct NoFront {};
  T inline_[N] = {};
  T* heap_ = nullptr;
  int32_t capacity_ = N;
  int32_t count_ = 0;
  // Free slots in front of the first element of the heap buffer (occurrence arrays only).
  [[no_unique_address]] std::conditional_t<kFrontGap, int32_t, NoFront> front_{};
  inline static KyrOrxNewMetaBloc* poolHandle_ = nullptr;
};

/// The engine's heap-only typed array (the KyrSubdArrayMem classes): a buffer (null until the
/// first store), a capacity that is meaningful even while the buffer is null (the size of the
/// buffer the first store allocates) and a count. Copies are deep; assignment changes nothing.
///
/// Growth: a store at an index i at or past the capacity makes the capacity the old one plus
/// i (plus `Limit` instead of the old capacity once i reaches `Limit`), and `Add` on a full
/// array makes it count plus capacity (count plus `Limit` once the count reaches `Limit`); in
/// both cases the buffer always gets room for the element stored (at least i+1 slots), which
/// matters for arrays made with capacity 0.
template <class T, int Limit, class Self>
class KyrSubdMemArray {
  static_assert(std::is_trivially_copyable_v<T>, "array elements are copied bytewise");

 public:
  /// This template, as the typed classes name it.
  using ArrayBase = KyrSubdMemArray;
  /// The element type.
  using Element = T;
  /// The growth limit of the class.
  static constexpr int32_t _Limit = Limit;
  /// Comparison of two elements given by address, as the standard library's qsort takes it.
  using Compare = int (*)(const void*, const void*);

  /// An empty array without buffer whose first buffer will have `capacity` slots.
  explicit KyrSubdMemArray(int capacity = 0) : capacity_(capacity) {}
  /// Frees the buffer.
  ~KyrSubdMemArray() { FreeBuffer(); }
  /// Deep copy: same capacity and count; when the capacity is at least 1 and `other` has a
  /// buffer, a buffer of that capacity holding a copy of all of `other`'s slots.
  KyrSubdMemArray(const KyrSubdMemArray& other) : capacity_(other.capacity_), count_(other.count_) {
    if (capacity_ >= 1 && other.buffer_) {
      buffer_ = Allocate(capacity_);
      std::memcpy(buffer_, other.buffer_, sizeof(T) * capacity_);
    }
  }
  /// Changes nothing: answers the target as it was.
  KyrSubdMemArray& operator=(const KyrSubdMemArray&) { return *this; }

  /// Store accessor: slot `i` for writing, growing the buffer as needed and raising the count
  /// to i+1; a negative `i` raises the array error.
  T& operator[](int i) {
    if (i < 0) KyrSubdArrayThrow();
    if (i >= capacity_) {
      int capacity = (i < Limit) ? capacity_ + i : Limit + i;
      if (capacity < i + 1) capacity = i + 1;
      Grow(capacity);
    } else if (!buffer_) {
      buffer_ = Allocate(capacity_);
    }
    if (i >= count_) count_ = i + 1;
    return buffer_[i];
  }
  /// Read accessor: slot `i`; `i` outside 0 to count-1 raises the array error.
  const T& operator[](int i) const {
    if (i < 0 || i >= count_) KyrSubdArrayThrow();
    return buffer_[i];
  }
  /// Appends `x`, growing a full array by the rule of the class.
  void Add(T x) {
    if (count_ >= capacity_) {
      int capacity = (count_ < Limit) ? count_ + capacity_ : count_ + Limit;
      if (capacity < count_ + 1) capacity = count_ + 1;
      Grow(capacity);
    } else if (!buffer_) {
      buffer_ = Allocate(capacity_);
    }
    buffer_[count_++] = x;
  }
  /// Number of elements in use.
  int GetCount() const { return count_; }
  /// The capacity, whether or not a buffer exists.
  int GetSize() const { return capacity_; }
  /// The buffer (null while none).
  T* Data() { return buffer_; }
  /// The same, read only.
  const T* Data() const { return buffer_; }

  /// Appends the elements of `other`; nothing when it is empty. Answers the array itself.
  Self& Concat(const KyrSubdMemArray& other) {
    KyrSubdArrayDetail::AddAll(*this, other, false);
    return AsSelf();
  }
  /// Puts the elements of `other` in front of the own ones; nothing when it is empty.
  Self& ConcatBefore(const KyrSubdMemArray& other) {
    KyrSubdArrayDetail::AddAll(*this, other, true);
    return AsSelf();
  }
  /// Index of the first element equal to `x`, -1 when absent or while no buffer exists.
  int Find(T x) const {
    return buffer_ ? KyrSubdArrayDetail::IndexOf(buffer_, count_, x, false) : -1;
  }
  /// Index of the last element equal to `x`, -1 when absent or while no buffer exists.
  int FindLast(T x) const {
    return buffer_ ? KyrSubdArrayDetail::IndexOf(buffer_, count_, x, true) : -1;
  }
  /// Index of the first element equal to `x`; when none, `x` is appended and the answer is -1.
  int FindOrAdd(T x) {
    const int k = Find(x);
    if (k < 0) (*this)[count_] = x;
    return k;
  }
  /// Replaces the first element equal to `x` by the `n` elements at `items` and answers its
  /// index; -1, array unchanged, when absent. Fewer than one item raises the array error.
  int FindAndInsert(T x, const T* items, int n) {
    if (n < 1 || !items) KyrSubdArrayThrow();
    const int k = Find(x);
    if (k < 0) return -1;
    KyrSubdArrayDetail::ReplaceAtByMany(*this, k, items, n);
    return k;
  }
  /// Inserts `x` at index `i`, the following elements moving up; at or past the count, stores
  /// it there. A negative `i` raises the array error, array unchanged.
  void InsertByIndex(int i, T x) {
    if (i < 0) KyrSubdArrayThrow();
    KyrSubdArrayDetail::InsertAt(*this, i, x);
  }
  /// Removes the first element equal to `x`; answers its former index, -1 when absent or while
  /// no buffer exists.
  int Remove(T x) {
    const int k = Find(x);
    if (k >= 0) EraseAt(k);
    return k;
  }
  /// Removes the element at `i`; nothing while no buffer exists; otherwise `i` outside 0 to
  /// count-1 raises the array error.
  void RemoveByIndex(int i) {
    if (!buffer_) return;
    if (i < 0 || i >= count_) KyrSubdArrayThrow();
    EraseAt(i);
  }
  /// Keeps the first `i` elements (nothing on an empty array). An index below 0 or above the
  /// count raises the array error, array unchanged.
  void RemoveAllFrom(int i) {
    if (i < 0 || i > count_) KyrSubdArrayThrow();
    if (count_ != 0) count_ = i;
  }
  /// Rotates so that the first element equal to `x` comes first; answers its former index
  /// (0 first, -1 absent or no buffer; no change then).
  int Reorder(T x) {
    const int k = Find(x);
    if (k >= 1) KyrSubdArrayDetail::RotateLeft(buffer_, count_, k);
    return k;
  }
  /// Frees the buffer and sets capacity and count to 0. The argument is not used.
  void Reset(int = 0) {
    FreeBuffer();
    capacity_ = 0;
    count_ = 0;
  }
  /// Sorts the elements in place with qsort and `compare`.
  void Sort(Compare compare) {
    if (count_ > 1) std::qsort(buffer_, static_cast<std::size_t>(count_), sizeof(T), compare);
  }
  /// Size of the array object itself.
  std::size_t GetStaticMemoryBytes() const { return sizeof(Self); }
  /// Capacity times element size while a buffer exists, 0 otherwise.
  std::size_t GetDynamicMemoryBytes() const {
    return buffer_ ? static_cast<std::size_t>(capacity_) * sizeof(T) : 0;
  }
  /// The sum of the two.
  std::size_t GetEstimatedMemoryBytes() const {
    return GetStaticMemoryBytes() + GetDynamicMemoryBytes();
  }

  /// Pooled allocation from the TOPO family, 100 objects a block, tagged with the class name;
  /// null when the pool has no memory.
  static void* operator new(std::size_t size) noexcept {
    return kyrorxnew(poolHandle_, size, 100, Self::kPoolName, kyrorxPoolTOPO, nullptr);
  }
  /// Gives the object's memory back to its class pool.
  static void operator delete(void* p) { kyrorxdel(poolHandle_, Self::kPoolName, p); }

 private:
  Self& AsSelf() { return static_cast<Self&>(*this); }
  static T* Allocate(int slots) {
    if (slots < 1) slots = 1;
    return static_cast<T*>(
        KyrSubdArrayDetail::BytesNew(sizeof(T) * static_cast<std::size_t>(slots)));
  }
  void FreeBuffer() {
    if (buffer_) KyrSubdArrayDetail::BytesDel(buffer_);
    buffer_ = nullptr;
  }
  // A buffer of `capacity` zeroed slots holding the old slots (a missing buffer is simply made).
  void Grow(int capacity) {
    T* buffer = Allocate(capacity);
    if (buffer_) {
      std::memcpy(buffer, buffer_, sizeof(T) * capacity_);
      KyrSubdArrayDetail::BytesDel(buffer_);
    }
    buffer_ = buffer;
    capacity_ = capacity;
  }
  void EraseAt(int k) {
    KyrSubdArrayDetail::CloseGapAt(buffer_, count_, k);
    --count_;
  }

  T* buffer_ = nullptr;
  int32_t capacity_ = 0;
  int32_t count_ = 0;
  inline static KyrOrxNewMetaBloc* poolHandle_ = nullptr;
};

/// Declares the members every typed array class `Cls` repeats over its template: the inherited
/// sized constructor and the tag of its class pool.
#define KYR_SUBD_ARRAY_CLASS_MEMBERS(Cls) \
 public:                                  \
  using ArrayBase::ArrayBase;             \
  /** Tag of the class pool. */           \
  static constexpr const char* kPoolName = #Cls
