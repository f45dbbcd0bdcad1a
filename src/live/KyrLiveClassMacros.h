#pragma once

#include <cstddef>
#include <new>

#include "KyrOrxPool.h"
#include "KyrVqClassMacros.h"

class KyrBaseUnknown;
class KyrOrxContainer;
class KyrOrxObject;

/// The parent of the live-body implementation bases in the object model: the platform's
/// geometric-object base "KyrGeometryOrx".
struct KyrLiveGeometryOrxMeta {
  static const KyrMetaClass* MetaObject();
};

/// Declares the members of a concrete live-body implementation class: its pool in the topology
/// pool, its type codes and sizes, and its creation entry (the stream reader's).
#define KYR_LIVE_DECLARE_CONCRETE()                                                           \
 public:                                                                                      \
  static void* operator new(std::size_t size) noexcept;                                       \
  static void operator delete(void* p);                                                       \
  /** Makes an object of the class in `container`; null when the pool has no memory. */       \
  static KyrOrxObject* CreationOrx(KyrOrxContainer* container);                               \
  unsigned int GetVolatileType() const override;                                              \
  int GetType() const override;                                                               \
  int GetStaticMemoryBytes() const override;                                                  \
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;                       \
                                                                                              \
 private:                                                                                     \
  static KyrOrxNewMetaBloc* poolHandle_

/// Defines them for `Cls` with its hierarchical code and its record type.
#define KYR_LIVE_DEFINE_CONCRETE(Cls, volatileType, recordType)                               \
  KyrOrxNewMetaBloc* Cls::poolHandle_ = nullptr;                                              \
  void* Cls::operator new(std::size_t size) noexcept {                                        \
    return kyrorxnew(poolHandle_, size, 64, #Cls, kyrorxPoolTOPO, nullptr);                   \
  }                                                                                           \
  void Cls::operator delete(void* p) { kyrorxdel(poolHandle_, #Cls, p); }                     \
  KyrOrxObject* Cls::CreationOrx(KyrOrxContainer* container) { return new Cls(container); }   \
  unsigned int Cls::GetVolatileType() const { return (volatileType); }                        \
  int Cls::GetType() const { return (recordType); }                                           \
  int Cls::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(Cls)); }             \
  KyrOrxObject* Cls::NewSameType(KyrOrxContainer* container) const {                          \
    return CreationOrx(container);                                                            \
  }

/// Defines the creation entry of the tie `TIE<Interface><Cls>` that presents `Interface` on the
/// implementation class `Cls` (the C function `CreateTIE<Interface><Cls>`, which makes the tie
/// on an implementation object), and binds it in the object model's dictionary as the way from
/// `Cls`'s meta object to `Interface`'s. The tie class is declared before it.
#define KYR_LIVE_DEFINE_TIE_BINDING(Interface, Cls)                                            \
  extern "C" KyrBaseUnknown* CreateTIE##Interface##Cls(void* implementation, void*) {          \
    return Tie_Construct<TIE##Interface##Cls, Cls>(implementation);                            \
  }                                                                                            \
  namespace {                                                                                  \
  const KyrFillDictionary sBinding(Cls::MetaObject(), Interface::MetaObject(),                 \
                                   &CreateTIE##Interface##Cls, nullptr, 1);                    \
  }
