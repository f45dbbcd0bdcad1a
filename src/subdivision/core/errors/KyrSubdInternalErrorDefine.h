#pragma once

// Definitions shared by the engine internal error classes (private to this folder): each
// class's .cpp file expands the two macros, then defines its table.

#include "KyrErrDsc.h"
#include "KyrMetaClass.h"
#include "KyrOrxPool.h"
#include "KyrSubdInternalError.h"

/// Catalogue of the engine's error messages.
inline constexpr const char* kKyrSubdErrorCatalog = "KyrTopologicalObjects";

/// The key of `code` in a class table, "" when the table has none.
inline const char* KyrSubdErrorKey(const KyrErrDsc* table, unsigned int length, unsigned int code) {
  const KyrErrDsc* entry = KyrErrDscFind(table, length, code);
  return entry ? entry->key : "";
}

/// The two code constructors of `Cls`, on KyrSubdInternalError.
#define KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(Cls)                                \
  Cls::Cls(unsigned int code)                                                           \
      : KyrSubdInternalError(code, KyrSubdErrorKey(errorTable, errorTableLength, code), \
                             kKyrSubdErrorCatalog) {}                                   \
  Cls::Cls(unsigned int code, const char* messageId, const char* catalog)               \
      : KyrSubdInternalError(code, messageId, catalog) {}

/// The other members that KYR_SUBD_DECLARE_INTERNAL_ERROR declares.
#define KYR_SUBD_DEFINE_INTERNAL_ERROR(Cls)                                                        \
  const KyrMetaClass* Cls::meta_object = nullptr;                                                  \
  KyrOrxNewMetaBloc* Cls::poolHandle_ = nullptr;                                                   \
  Cls* Cls::Setup(const char* file, int line) {                                                    \
    SetSource(file, line);                                                                         \
    return this;                                                                                   \
  }                                                                                                \
  KyrError* Cls::CloneSelf() const { return new Cls(*this); }                                      \
  KyrError* Cls::Clone() const { return CloneSelf(); }                                             \
  void Cls::GetErrorTable(unsigned int* count, const KyrErrDsc** table) const {                    \
    if (count) *count = errorTableLength;                                                          \
    if (table) *table = errorTable;                                                                \
  }                                                                                                \
  const KyrMetaClass* Cls::MetaObject() {                                                          \
    if (!meta_object) {                                                                            \
      const KyrMetaClass* parent = KyrSubdInternalError::MetaObject();                             \
      meta_object = fct_RetrieveMetaObject(#Cls, KyrMetaClass::kImplementation, parent, "KyrNull", \
                                           "NewTopologicalObjects", sizeof(Cls));                  \
    }                                                                                              \
    return meta_object;                                                                            \
  }                                                                                                \
  const KyrGUID& Cls::ClassId() { return MetaObject()->ClassId(); }                                \
  const KyrMetaClass* Cls::GetMetaObject() const { return MetaObject(); }                          \
  const char* Cls::IsA() const { return MetaObject()->ClassName(); }                               \
  const char* Cls::ClassName() const { return MetaObject()->ClassName(); }                         \
  bool Cls::IsAKindOf(const char* className) const {                                               \
    return MetaObject()->IsAKindOf(className) != 0;                                                \
  }                                                                                                \
  void* Cls::operator new(std::size_t size) noexcept {                                             \
    return kyrorxnew(poolHandle_, size, 20, #Cls, kyrorxPoolTEMP, nullptr);                        \
  }                                                                                                \
  void Cls::operator delete(void* p) { kyrorxdel(poolHandle_, #Cls, p); }
