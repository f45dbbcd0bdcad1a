#pragma once

#include <cstddef>
#include <string>

/// The pooled allocator. Every pooled class allocates under its own class name and a pool
/// family, so that live and total allocations are counted per class and per family.
/// This stand-in takes memory from the global heap; the block count is recorded, not used.

/// Per-class pool handle, filled by the allocator on the first allocation of the class.
struct KyrOrxNewMetaBloc {
  std::string name;
  std::string family;
  int blockCount = 0;
  long live = 0;
  long total = 0;
  long* familyLive = nullptr;  // the live count of the family (found once, not at each call)
};

/// Pool families: model objects, and transient objects (scanners, iterators, operators...).
extern const char* const kyrorxPoolTOPO;
extern const char* const kyrorxPoolTEMP;

class KyrYbnMEM;

/// Allocates `size` bytes for the class `poolName` of family `family`; fills `handle` on first
/// use. Answers null when no memory can be had (or when the test hook says so).
void* kyrorxnew(KyrOrxNewMetaBloc*& handle, std::size_t size, int blockCount, const char* poolName,
                const char* family, KyrYbnMEM* accounting);

/// Gives back memory of the class `poolName` obtained from kyrorxnew.
void kyrorxdel(KyrOrxNewMetaBloc*& handle, const char* poolName, void* p);

/// Counts and test hooks of the pools.
namespace KyrOrxPoolStats {
/// Objects of the class now allocated.
long Live(const char* poolName);
/// Objects of the class allocated since the process started.
long Total(const char* poolName);
/// Objects of the family now allocated.
long LiveInFamily(const char* family);
/// Block count given by the class (0 when it never allocated).
int BlockCount(const char* poolName);
/// Family of the class (empty when it never allocated).
std::string Family(const char* poolName);
/// The next `n` allocations through kyrorxnew answer null.
void FailNextAllocations(int n);
/// The next `n` allocations of the class `poolName` answer null (the other classes allocate as
/// usual); 0 ends it.
void FailNextAllocationsOf(const char* poolName, int n);
}  // namespace KyrOrxPoolStats

/// Declares the pooled `operator new` and `operator delete` of a class. The allocation answers
/// null when the pool has no memory (it is noexcept, so a new-expression then constructs nothing
/// and yields null).
#define KYR_DECLARE_POOL()                          \
  static void* operator new(std::size_t size) noexcept; \
  static void operator delete(void* p);             \
  static KyrOrxNewMetaBloc* poolHandle_

/// Defines them for class `Cls` with its family and block count.
#define KYR_DEFINE_POOL(Cls, family, blockCount)                                   \
  KyrOrxNewMetaBloc* Cls::poolHandle_ = nullptr;                                   \
  void* Cls::operator new(std::size_t size) noexcept {                             \
    return kyrorxnew(poolHandle_, size, (blockCount), #Cls, (family), nullptr);    \
  }                                                                                \
  void Cls::operator delete(void* p) { kyrorxdel(poolHandle_, #Cls, p); }
