#pragma once

#include <new>

#include "KyrMetaClass.h"
#include "KyrOrxPool.h"

class KyrBaseUnknown;
class KyrOrxContainer;
class KyrOrxObject;

/// Declares the class-registration members of a model class: its meta object, retrieved once
/// and cached, with the class identifier, the class name and the kind test it answers.
#define KYR_VQ_DECLARE_META()                                  \
 public:                                                       \
  static const KyrMetaClass* MetaObject();                     \
  const KyrMetaClass* GetMetaObject() const override;          \
  static const KyrGUID& ClassId();                             \
  static const char* ClassName();                              \
  const char* IsA() const override;                            \
  int IsAKindOf(const char* className) const override;         \
                                                               \
 private:                                                      \
  static const KyrMetaClass* meta_

/// Defines them for `Cls`, registered under `Parent` (asked first, so parents register first).
#define KYR_VQ_DEFINE_META(Cls, Parent)                                                       \
  const KyrMetaClass* Cls::meta_ = nullptr;                                                   \
  const KyrMetaClass* Cls::MetaObject() {                                                     \
    if (!meta_) {                                                                             \
      const KyrMetaClass* parent = Parent::MetaObject();                                      \
      meta_ = fct_RetrieveMetaObject(#Cls, KyrMetaClass::kImplementation, parent, "KyrNull",  \
                                     "NewTopologicalObjects", sizeof(Cls));                   \
    }                                                                                         \
    return meta_;                                                                             \
  }                                                                                           \
  const KyrMetaClass* Cls::GetMetaObject() const { return MetaObject(); }                     \
  const KyrGUID& Cls::ClassId() { return MetaObject()->ClassId(); }                           \
  const char* Cls::ClassName() { return MetaObject()->ClassName(); }                          \
  const char* Cls::IsA() const { return MetaObject()->ClassName(); }                          \
  int Cls::IsAKindOf(const char* className) const { return MetaObject()->IsAKindOf(className); }

/// Declares the members of a concrete model class: its named pool, its own type code with the
/// type test, and its creation function.
#define KYR_VQ_DECLARE_CONCRETE()                                         \
 public:                                                                  \
  static void* operator new(std::size_t size) noexcept;                   \
  static void operator delete(void* p);                                   \
  /** Makes an object of the class in `container` and answers its interface; null when the pool \
      has no memory or the object presents no interface. */               \
  static KyrBaseUnknown* CreationOrx(KyrOrxContainer* container);         \
  int IsATypeOf(unsigned int code) const override;                        \
  unsigned int GetVolatileType() const override;                          \
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;   \
                                                                          \
 private:                                                                 \
  static KyrOrxNewMetaBloc* poolHandle_

/// Defines them for `Cls` with its type code, pool family and block count.
#define KYR_VQ_DEFINE_CONCRETE(Cls, typeCode, family, blockCount)                           \
  KyrOrxNewMetaBloc* Cls::poolHandle_ = nullptr;                                            \
  void* Cls::operator new(std::size_t size) noexcept {                                      \
    return kyrorxnew(poolHandle_, size, (blockCount), #Cls, (family), nullptr);             \
  }                                                                                         \
  void Cls::operator delete(void* p) { kyrorxdel(poolHandle_, #Cls, p); }                   \
  KyrBaseUnknown* Cls::CreationOrx(KyrOrxContainer* container) {                            \
    return KyrVqCreationOrx(new Cls(container));                                            \
  }                                                                                         \
  int Cls::IsATypeOf(unsigned int code) const {                                             \
    return KyrOrxTopologyImpl::IsTypeCodeOf((typeCode), code);                              \
  }                                                                                         \
  unsigned int Cls::GetVolatileType() const { return (typeCode); }                          \
  KyrOrxObject* Cls::NewSameType(KyrOrxContainer* container) const {                        \
    return KyrVqNewSameType(CreationOrx(container));                                        \
  }

/// The end of every creation function: the interface of a newly made object (null when none,
/// and then the object is released); null for null.
KyrBaseUnknown* KyrVqCreationOrx(KyrOrxObject* object);
/// The implementation behind an interface made by a creation function, null for null.
KyrOrxObject* KyrVqNewSameType(KyrBaseUnknown* itf);
