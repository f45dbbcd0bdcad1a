#include "KyrBaseUnknown.h"

#include <new>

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

void KyrBaseUnknown::operator delete(void* p) { ::operator delete(p); }

void* KyrBaseUnknown::operator new(std::size_t size) { return ::operator new(size); }

void* KyrBaseUnknown::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return ::operator new(size, std::nothrow);
}

void KyrBaseUnknown::operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
