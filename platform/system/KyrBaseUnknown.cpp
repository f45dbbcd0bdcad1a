#include "KyrBaseUnknown.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

#include "KyrOrxKeptBlocks.h"

KyrBaseUnknown::~KyrBaseUnknown() = default;

long KyrBaseUnknown::QueryInterface(const KyrIID&, void** out) {
  if (out) *out = nullptr;
  return KYR_E_NOINTERFACE;
}

unsigned long KyrBaseUnknown::AddRef() { return ++refCount_; }

unsigned long KyrBaseUnknown::Release() {
  if (refCount_ == 0) return 0;
  unsigned long left = --refCount_;
  if (left == 0 && CanBeDestroyed()) delete this;
  return left;
}

// Components are made and dropped by the hundred thousand in a run (the ties of every geometric
// object among them): their blocks are kept for the next component of the same size, as the
// pooled classes' are.
namespace {
void* TakeBlock(std::size_t size) {
  if (void* kept = KyrOrxKeptBlocks::Take(size)) return kept;
  return std::malloc(size ? size : 1);
}

void GiveBlock(void* p) {
  if (p) KyrOrxKeptBlocks::KeepOrFree(p, malloc_usable_size(p));
}
}  // namespace

void KyrBaseUnknown::operator delete(void* p) { GiveBlock(p); }

void* KyrBaseUnknown::operator new(std::size_t size) {
  void* p = TakeBlock(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void* KyrBaseUnknown::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return TakeBlock(size);
}

void KyrBaseUnknown::operator delete(void* p, const std::nothrow_t&) noexcept { GiveBlock(p); }
