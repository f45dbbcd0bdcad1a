#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "KyrGUID.h"

/// Status answers of the component operations.
constexpr long KYR_S_OK = 0;
constexpr long KYR_E_FAIL = static_cast<long>(0x80004005L);
constexpr long KYR_E_NOINTERFACE = static_cast<long>(0x80004002L);

/// Whether `status` is a failure. Statuses are 32-bit results whose sign bit marks a failure;
/// held in a 64-bit long, KYR_E_FAIL is positive, so a test of the long's own sign never sees it.
inline bool KyrFailed(long status) {
  return static_cast<int32_t>(static_cast<uint32_t>(status)) < 0;
}

/// The component base: reference counting and interface query. An object starts with one
/// reference, held by whoever made it; Release() destroys it when the count reaches 0.
class KyrBaseUnknown {
 public:
  KyrBaseUnknown() = default;
  KyrBaseUnknown(const KyrBaseUnknown&) = delete;
  KyrBaseUnknown& operator=(const KyrBaseUnknown&) = delete;
  virtual ~KyrBaseUnknown();

  /// Asks for the interface `iid`; answers KYR_S_OK and a new reference in `out`, or
  /// KYR_E_NOINTERFACE and null. The base knows no interface.
  virtual long QueryInterface(const KyrIID& iid, void** out);
  /// Adds a reference; answers the new count.
  virtual unsigned long AddRef();
  /// Drops a reference and destroys the object when none is left (unless CanBeDestroyed() says
  /// no); answers the new count.
  virtual unsigned long Release();
  /// The current number of references.
  unsigned long GetRefCount() const { return refCount_; }

  /// Frees memory of objects of this base (classes with pools declare their own).
  static void operator delete(void* p);
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p, const std::nothrow_t&) noexcept;

 protected:
  /// Whether Release() may destroy the object when its count reaches 0 (true here).
  virtual bool CanBeDestroyed() const { return true; }

 private:
  unsigned long refCount_ = 1;
};
