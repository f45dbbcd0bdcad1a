#pragma once

#include <cstddef>
#include <new>

#include "KyrBaseUnknown.h"

class KyrOrxItfInternalData;
class KyrOrxItfMetaClass;
class KyrOrxVirtualMetaClass;

/// The base of the interface objects: an object that presents one exported interface over an
/// internal object of the library and forwards the interface's calls to it. Its first slots are
/// those of every exported interface: QueryInterface, AddRef, Release (from KyrBaseUnknown), the
/// interface meta-class, the deleting destructor and the internal-data record.
///
/// Interface objects are allocated by the interface allocator (the operators new and delete
/// below), which counts the objects alive so that a test can see an interface object go.
class KyrOrxVirtualItf : public KyrBaseUnknown {
 public:
  KyrOrxVirtualItf() = default;
  ~KyrOrxVirtualItf() override;

  /// The meta-class of the interface this object presents.
  virtual const KyrOrxItfMetaClass* GetItfMetaClass() = 0;
  /// The record of the handled internal object and of the tie to the root interface object.
  virtual KyrOrxItfInternalData* GetInternalData() = 0;
  /// The meta-class of the handled object's own class (null when the object is detached): the
  /// interface query reads it to tell which other interfaces the object can present.
  virtual const KyrOrxVirtualMetaClass* GetHandledMetaClass() = 0;

  /// The interface allocator. The throwing form throws std::bad_alloc on failure; the nothrow
  /// form answers null.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p);
  static void operator delete(void* p, const std::nothrow_t&) noexcept;

  /// Number of interface objects alive (allocated by the interface allocator and not freed).
  static long LiveCount();
  /// Test hook: the next `count` allocations fail (nothrow form: null; throwing form:
  /// std::bad_alloc). 0 cancels.
  static void FailNextAllocations(int count);
};
